#include "sdk/ServiceRecorder.h"

#include "engine/Storage/Application.h"
#include "support/EngineTest.h"
#include "support/JsonLines.h"
#include "support/LogCapture.h"

#include <fstream>

class ServiceRecorderTest : public EngineTest {};

TEST_F(ServiceRecorderTest, AppendsOneCompactLinePerRecordInItsOwnFolder) {
    const Sdk::ServiceRecorder recorder("svc");
    recorder.Append({{"call", "a"}, {"value", 1.5f}});
    recorder.Append({{"call", "b"}});

    EXPECT_EQ(recorder.FilePath(), Engine::Application::PersistentDataPath() / "analytics" / "svc.jsonl");
    EXPECT_EQ(ReadWholeFile(recorder.FilePath()), "{\"call\":\"a\",\"value\":1.5}\n{\"call\":\"b\"}\n");
}

TEST_F(ServiceRecorderTest, AnUnwritableFileIsLoggedNotThrown) {
    std::ofstream(Engine::Application::PersistentDataPath() / "analytics") << "a file where the folder goes";
    auto capture = LogCapture::Install();

    EXPECT_NO_THROW(Sdk::ServiceRecorder("svc").Append({{"call", "a"}}));
    EXPECT_EQ(capture->Count(Engine::LogType::Error), 1u);
}

TEST_F(ServiceRecorderTest, TextThatIsNotUtf8IsReplacedAndDoublesKeptExactly) {
    const Sdk::ServiceRecorder recorder("svc");
    recorder.Append({{"call", "a"}, {"bad\xFF", "x\xC3("}, {"value", 1234567.891}});

    EXPECT_EQ(ReadWholeFile(recorder.FilePath()),
              "{\"call\":\"a\",\"bad\xEF\xBF\xBD\":\"x\xEF\xBF\xBD(\",\"value\":1234567.891}\n");
}
