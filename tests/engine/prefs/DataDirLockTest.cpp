/*
 * Checks that only one holder at a time gets the lock on a data directory, and that a refusal
 * differs from a failure. One test competes within a single process, one across a fork where the
 * holder exits without cleaning up, and one uses a path that cannot become a directory.
 */
#include "engine/prefs/DataDirLock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

using namespace engine;
using test_support::TempDir;
using test_support::WriteBytes;

TEST(DataDirLock, SecondHolderIsRefusedAtOnceUntilTheFirstLets) {
    TempDir dir;
    const auto data = dir / "save";
    std::optional<DataDirLock> first(std::in_place, data);
    ASSERT_TRUE(first->Locked()) << first->Error();
    EXPECT_TRUE(first->Error().empty());
    {
        DataDirLock second(data); // its own open file, so it conflicts even in this process
        EXPECT_FALSE(second.Locked());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_EQ(second.Error(), "already running on " + data.string());
    }
    first.reset();
    DataDirLock third(data);
    EXPECT_TRUE(third.Locked());
}

TEST(DataDirLock, AnotherProcessHoldsItUntilItDiesWithoutCleaningUp) {
    TempDir dir;
    // The child answers through up, then waits on down until the parent lets it exit.
    int up[2], down[2];
    ASSERT_EQ(pipe(up), 0);
    ASSERT_EQ(pipe(down), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        DataDirLock held(dir.Path());
        char c = held.Locked() ? 'y' : 'n';
        (void)!write(up[1], &c, 1);
        (void)!read(down[0], &c, 1);
        _exit(0); // no destructor runs
    }
    char c = 0;
    ASSERT_EQ(read(up[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    {
        DataDirLock refused(dir.Path());
        EXPECT_TRUE(refused.HeldElsewhere());
    }
    ASSERT_EQ(write(down[1], &c, 1), 1);
    int status = 0;
    // Once the child is reaped, the system has closed its files, so the last attempt cannot come
    // too early.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    for (int fd : {up[0], up[1], down[0], down[1]})
        close(fd);
    EXPECT_TRUE(DataDirLock(dir.Path()).Locked());
}

TEST(DataDirLock, UnusableDirectoryIsAnErrorNotAnotherInstance) {
    TempDir dir;
    // A plain file stands where a parent directory is needed, so "save" cannot be created below
    // it.
    WriteBytes(dir / "plain", "x");
    DataDirLock lock(dir / "plain" / "save");
    EXPECT_FALSE(lock.Locked());
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_NE(lock.Error().find("plain"), std::string::npos) << lock.Error();
}
