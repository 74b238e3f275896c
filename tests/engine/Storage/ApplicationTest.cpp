/*
 * Checks where Application puts the persistent data folder and the project folder, and what it
 * reports for the playing flag and the platform. Application keeps overrides between calls without
 * an instance, so the fixture resets it before and after a test, and a test resets it again when a
 * later step must not see an earlier override. HOME and XDG_DATA_HOME belong to the whole process,
 * so the fixture puts both back once a test has changed them.
 */
#include "engine/Storage/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// An unset value removes the variable, while an empty string sets it to empty. The cases below
// need the two kept apart.
void PutEnv(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "waterbloom-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // mkdtemp writes the real name over the XXXXXX in the string's own buffer, so the pattern
        // is the folder's path only after the call.
        _dir = pattern;
        Application::Reset();
    }
    void TearDown() override {
        PutEnv("HOME", _home);
        PutEnv("XDG_DATA_HOME", _xdg);
        Application::Reset();
        fs::remove_all(_dir);
    }

    fs::path _dir;

private:
    // Read while the fixture object is built, which is before SetUp and the test body can change
    // them.
    std::optional<std::string> _home = GetEnv("HOME");
    std::optional<std::string> _xdg = GetEnv("XDG_DATA_HOME");
};

TEST_F(ApplicationTest, PersistentDataPathPrefersOverrideThenXdgThenHome) {
    // Paths are below the test folder; an unset field leaves the variable or override unset.
    struct Case {
        const char* name;
        std::optional<std::string> dataDir;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"override wins", "custom", "xdg", "home", "custom"},
        {"xdg before home", std::nullopt, "xdg", "home", "xdg/waterbloom"},
        {"home without xdg", std::nullopt, std::nullopt, "home", "home/.local/share/waterbloom"},
        {"empty xdg ignored", std::nullopt, "", "home", "home/.local/share/waterbloom"},
    };
    // An empty value is passed on as it is: joined to _dir it would become an absolute path, and
    // the empty XDG case would test something else.
    auto under = [&](const std::optional<std::string>& relative) {
        return relative && !relative->empty() ? std::optional<std::string>((_dir / *relative).string())
                                              : relative;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutEnv("XDG_DATA_HOME", under(c.xdg));
        PutEnv("HOME", under(c.home));
        // Drops the override set by the first case, which would otherwise win in the three after
        // it.
        Application::Reset();
        if (c.dataDir)
            Application::SetPersistentDataPath(_dir / *c.dataDir);
        EXPECT_EQ(Application::PersistentDataPath(), _dir / c.expected);
        // Nothing in the test makes this folder, so asking for the path must have created it.
        EXPECT_TRUE(fs::is_directory(_dir / c.expected));
    }
}

TEST_F(ApplicationTest, RelativeXdgDataHomeIsIgnored) {
    PutEnv("XDG_DATA_HOME", "relative-xdg");
    PutEnv("HOME", (_dir / "home").string());
    EXPECT_EQ(Application::PersistentDataPath(), _dir / "home/.local/share/waterbloom");
    EXPECT_FALSE(fs::exists("relative-xdg"));
}

TEST_F(ApplicationTest, OverridesAndPlayingFlagReturnToDefaultsOnReset) {
    const fs::path sourceGame = Application::ProjectPath();
    EXPECT_EQ(sourceGame.filename(), "game");
    EXPECT_TRUE(fs::exists(sourceGame / "CMakeLists.txt"));
    EXPECT_TRUE(Application::IsPlaying());

    Application::SetProjectPath(_dir);
    Application::SetPersistentDataPath(_dir / "data");
    Application::SetIsPlaying(false);
    EXPECT_EQ(Application::ProjectPath(), _dir);
    EXPECT_EQ(Application::PersistentDataPath(), _dir / "data");
    EXPECT_FALSE(Application::IsPlaying());

    // Set before the reset so that the default path asked for next falls inside the test folder.
    PutEnv("XDG_DATA_HOME", (_dir / "xdg").string());
    Application::Reset();
    EXPECT_EQ(Application::ProjectPath(), sourceGame);
    EXPECT_EQ(Application::PersistentDataPath(), _dir / "xdg/waterbloom");
    EXPECT_TRUE(Application::IsPlaying());
}

TEST_F(ApplicationTest, DesktopBuildReportsLinux) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_STREQ(Application::PlatformName(), "Linux");

    const std::pair<RuntimePlatform, const char*> names[] = {
        {RuntimePlatform::LinuxPlayer, "Linux"},
        {RuntimePlatform::Android, "Android"},
        {RuntimePlatform::IPhonePlayer, "iOS"},
    };
    for (const auto& [platform, name] : names)
        EXPECT_STREQ(ToString(platform), name);
}

} // namespace
} // namespace Engine
