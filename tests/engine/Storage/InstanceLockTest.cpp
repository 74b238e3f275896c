#include "engine/Storage/InstanceLock.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Whether a process of its own gets the lock, as a second game would try.
bool ChildAcquires(const fs::path& folder) {
    const pid_t child = fork();
    if (child == 0)
        _exit(InstanceLock::TryAcquire(folder) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(InstanceLockTest, OneHolderAtATimeInAndAcrossProcessesUntilItIsDestroyed) {
    TempDir data;
    const fs::path folder = data.Path() / "made" / "on demand";
    {
        std::optional<InstanceLock> first = InstanceLock::TryAcquire(folder);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->Folder(), folder);
        EXPECT_TRUE(fs::exists(folder / InstanceLock::FILE_NAME));
        // A second open of the file is a holder of its own, even in this process.
        EXPECT_FALSE(InstanceLock::TryAcquire(folder));
        EXPECT_FALSE(ChildAcquires(folder));

        const InstanceLock moved = std::move(*first);
        first.reset();
        EXPECT_FALSE(InstanceLock::TryAcquire(folder));
    }
    EXPECT_TRUE(InstanceLock::TryAcquire(folder));
    EXPECT_TRUE(ChildAcquires(folder));
    // Another folder is another lock.
    const std::optional<InstanceLock> here = InstanceLock::TryAcquire(folder);
    EXPECT_TRUE(InstanceLock::TryAcquire(data.Path()));
}

// A program the game starts must not keep the folder locked once the game has let it go.
TEST(InstanceLockTest, AProgramStartedWhileHoldingItDoesNotInheritTheLock) {
    TempDir data;
    pid_t sleeper = 0;
    {
        const std::optional<InstanceLock> lock = InstanceLock::TryAcquire(data.Path());
        ASSERT_TRUE(lock);
        char sleep[] = "sleep";
        char seconds[] = "30";
        char* argv[] = {sleep, seconds, nullptr};
        ASSERT_EQ(posix_spawnp(&sleeper, "sleep", nullptr, nullptr, argv, environ), 0);
    }
    EXPECT_TRUE(InstanceLock::TryAcquire(data.Path()));
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
}

TEST(InstanceLockTest, AFolderThatCannotHoldTheStoreIsNamedWithWhatIsWrong) {
    TempDir data;
    const fs::path file = data.Path() / "file";
    std::ofstream(file) << "x";
    const struct {
        fs::path folder;
        const char* problem;
    } cases[] = {
        {file, "is a file, not a folder"},
        {file / "below", "cannot be created: Not a directory"},
        // sysfs refuses new files even to root, where permission bits would not.
        {"/sys", "cannot be written: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_THAT([&] { InstanceLock::TryAcquire(c.folder); },
                    ::testing::ThrowsMessage<std::runtime_error>(
                        AllOf(StartsWith("\"" + c.folder.string() + "\" "), HasSubstr(c.problem))));
    }
}

} // namespace
} // namespace Engine
