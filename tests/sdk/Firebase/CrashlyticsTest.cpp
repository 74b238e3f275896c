/*
 * Records two exceptions and checks that each report names the thrown object's own type with its
 * namespace.
 */
#include "sdk/Firebase/Crashlytics.h"

#include "sdk/ServiceRecorder.h"
#include "support/EngineTest.h"
#include "support/JsonLines.h"

#include <stdexcept>

using Sdk::Firebase::Crashlytics;

namespace Waterbloom::Testing {
// Lives in a named namespace because the qualified name is part of the expected report.
struct LevelFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
} // namespace Waterbloom::Testing

class CrashlyticsTest : public EngineTest {};

TEST_F(CrashlyticsTest, ACaughtErrorIsANonFatalReportWithItsDynamicTypeAndMessage) {
    const Waterbloom::Testing::LevelFileError derived("level 12 is unreadable");
    // Through this reference the static type is std::exception, so a report built from that would
    // lose the derived name.
    const std::exception& caught = derived;
    Crashlytics::RecordException(caught);
    Crashlytics::RecordException(std::out_of_range("index 9"));

    const auto reports = ReadJsonLines(Sdk::ServiceRecorder(Crashlytics::SERVICE_NAME).FilePath());
    ASSERT_EQ(reports.size(), 2u);
    // Comparing ordered_json values also fixes the order of the fields.
    EXPECT_EQ(reports[0], nlohmann::ordered_json::parse(R"({"call":"record_exception","fatal":false,)"
                                                        R"("type":"Waterbloom::Testing::LevelFileError",)"
                                                        R"("message":"level 12 is unreadable"})"));
    EXPECT_EQ(reports[1]["type"], "std::out_of_range");
}
