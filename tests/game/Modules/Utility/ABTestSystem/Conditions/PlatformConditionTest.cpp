/*
 * Checks PlatformCondition for the four combinations of its two flags. ProcessOn takes the
 * platform as an argument, so the phone results can be tested on a desktop, while Process uses the
 * platform the program runs on.
 */
#include "Modules/Utility/ABTestSystem/Conditions/PlatformCondition.h"

#include <gtest/gtest.h>

namespace {

using namespace Modules::Utility::ABTestSystem::Conditions;
using Engine::RuntimePlatform;

class PlatformConditionTest : public ::testing::Test {};

TEST_F(PlatformConditionTest, EachPhoneReadsItsOwnFlagAndOtherPlatformsReject) {
    using enum ProcessResult;
    // The flags are listed iOS first but the results Android first: {false, true, Success, Reject}
    // is the Android-only row.
    const struct {
        bool ios;
        bool android;
        ProcessResult onAndroid;
        ProcessResult onIOS;
    } cases[] = {
        {false, false, Reject, Reject},
        {false, true, Success, Reject},
        {true, false, Reject, Success},
        {true, true, Success, Success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "iOS " << c.ios << ", Android " << c.android);
        const PlatformCondition condition(c.ios, c.android);
        EXPECT_EQ(condition.ProcessOn(RuntimePlatform::Android), c.onAndroid);
        EXPECT_EQ(condition.ProcessOn(RuntimePlatform::IPhonePlayer), c.onIOS);
        EXPECT_EQ(condition.ProcessOn(RuntimePlatform::LinuxPlayer), Reject);
    }
}

// This build is the desktop one, so a test limited by platform never takes it in.
TEST_F(PlatformConditionTest, TheDesktopBuildRejectsWhateverTheFlags) {
    // The next check depends on this: on a phone the same two flags would give Success.
    ASSERT_EQ(Engine::Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(PlatformCondition(true, true).Process(), ProcessResult::Reject);
}

} // namespace
