/*
 * Appends records through ServiceRecorder and compares the resulting file byte for byte, one
 * compact JSON object per line under the analytics folder. The recorder works out its path from
 * the current data folder and has to cope with a file that changed between two calls to Append. A
 * few tests therefore alter the file or folder behind its back; the last also reads the lines back
 * to count broken ones.
 */
#include "sdk/ServiceRecorder.h"

#include "engine/Storage/Application.h"
#include "support/EngineTest.h"
#include "support/JsonLines.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

class ServiceRecorderTest : public EngineTest {};

TEST_F(ServiceRecorderTest, AppendsOneCompactLinePerRecordInItsOwnFolder) {
    const Sdk::ServiceRecorder recorder("svc");
    recorder.Append({{"call", "a"}, {"value", 1.5f}});
    recorder.Append({{"call", "b"}});

    EXPECT_EQ(recorder.FilePath(), Engine::Application::PersistentDataPath() / "analytics" / "svc.jsonl");
    EXPECT_EQ(ReadWholeFile(recorder.FilePath()), "{\"call\":\"a\",\"value\":1.5}\n{\"call\":\"b\"}\n");
}

// The file stays open between records: one removed, replaced or left behind in another data folder must
// not swallow the records that follow.
TEST_F(ServiceRecorderTest, AFileRemovedOrReplacedBetweenRecordsIsStartedAgain) {
    const Sdk::ServiceRecorder recorder("svc");
    recorder.Append({{"call", "a"}});
    // On POSIX a removed file lives on while it is open, so a record written to the old handle
    // would vanish with it.
    std::filesystem::remove(recorder.FilePath());
    recorder.Append({{"call", "b"}});
    EXPECT_EQ(ReadWholeFile(recorder.FilePath()), "{\"call\":\"b\"}\n");

    const std::filesystem::path replacement = recorder.FilePath().string() + ".new";
    // No newline at the end, so the next record also has to close this line before it starts its
    // own.
    std::ofstream(replacement, std::ios::binary) << "{\"call\":\"x\"}";
    std::filesystem::rename(replacement, recorder.FilePath());
    recorder.Append({{"call", "c"}});
    EXPECT_EQ(ReadWholeFile(recorder.FilePath()), "{\"call\":\"x\"}\n{\"call\":\"c\"}\n");

    // Taken before the data folder changes, because FilePath follows the folder in use.
    const std::filesystem::path first = recorder.FilePath();
    const TempDir other;
    Engine::Application::SetPersistentDataPath(other.Path());
    recorder.Append({{"call", "d"}});
    EXPECT_EQ(ReadWholeFile(recorder.FilePath()), "{\"call\":\"d\"}\n");
    EXPECT_EQ(ReadWholeFile(first), "{\"call\":\"x\"}\n{\"call\":\"c\"}\n");
}

TEST_F(ServiceRecorderTest, AnUnwritableFileIsLoggedNotThrown) {
    std::ofstream(Engine::Application::PersistentDataPath() / "analytics") << "a file where the folder goes";
    auto capture = LogCapture::Install();

    EXPECT_NO_THROW(Sdk::ServiceRecorder("svc").Append({{"call", "a"}}));
    EXPECT_EQ(capture->Count(Engine::LogType::Error), 1u);
}

TEST_F(ServiceRecorderTest, TextThatIsNotUtf8IsReplacedAndDoublesKeptExactly) {
    const Sdk::ServiceRecorder recorder("svc");
    // The byte C3 opens a two-byte sequence that the ( does not continue, so only that byte is
    // replaced and the ( stays. The number needs a double: as a float it would be 1234567.875.
    recorder.Append({{"call", "a"}, {"bad\xFF", "x\xC3("}, {"value", 1234567.891}});

    EXPECT_EQ(ReadWholeFile(recorder.FilePath()),
              "{\"call\":\"a\",\"bad\xEF\xBF\xBD\":\"x\xEF\xBF\xBD(\",\"value\":1234567.891}\n");
}

// A line a crash cut short stays one broken line, which readers skip and count; the records after it are
// whole.
TEST_F(ServiceRecorderTest, ARecordAfterALineCutShortStartsAFreshLine) {
    const struct {
        const char* before;
        const char* after;
        size_t brokenLines;
    } cases[] = {
        {"", "", 0},
        {"{\"call\":\"a\"}\n", "{\"call\":\"a\"}\n", 0},
        {"{\"call\":\"a\"}\n{\"call\":\"cu", "{\"call\":\"a\"}\n{\"call\":\"cu\n", 1},
    };
    const Sdk::ServiceRecorder recorder("svc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        std::filesystem::create_directories(recorder.FilePath().parent_path());
        // Truncates and rewrites in place, so from the second case on the path still names the
        // same file but with a different ending.
        std::ofstream(recorder.FilePath(), std::ios::binary | std::ios::trunc) << c.before;
        recorder.Append({{"call", "b"}});
        recorder.Append({{"call", "c"}});

        EXPECT_EQ(ReadWholeFile(recorder.FilePath()),
                  std::string(c.after) + "{\"call\":\"b\"}\n{\"call\":\"c\"}\n");
        const JsonLinesRead read = ReadJsonLinesFrom(recorder.FilePath());
        EXPECT_EQ(read.brokenLines, c.brokenLines);
        ASSERT_GE(read.records.size(), 2u);
        EXPECT_EQ(read.records.end()[-2], nlohmann::ordered_json({{"call", "b"}}));
        EXPECT_EQ(read.records.back(), nlohmann::ordered_json({{"call", "c"}}));
    }
}
