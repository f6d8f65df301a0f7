// One game per data folder: the lock refuses a second holder, in another process or this
// one, and goes with its process however that ends.
#include "runtime/store/folder_lock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "temp_dir.hpp"

namespace {

using rt::folder_lock;

TEST(FolderLock, SecondHolderIsRefusedUntilTheFirstGoes) {
    store_test::temp_dir dir;
    std::string error;
    folder_lock first, second;
    ASSERT_EQ(first.acquire(dir.path(), error), folder_lock::result::locked) << error;
    EXPECT_EQ(second.acquire(dir.path(), error), folder_lock::result::busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(dir.path(), error), folder_lock::result::locked) << error;
}

// The holder is killed outright: no clean-up of its own runs, yet the folder is free.
TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
    store_test::temp_dir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        folder_lock lock;
        std::string error;
        const char got = lock.acquire(dir.path(), error) == folder_lock::result::locked ? 'L' : 'x';
        if (::write(ready[1], &got, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(got, 'L');
    std::string error;
    folder_lock mine;
    EXPECT_EQ(mine.acquire(dir.path(), error), folder_lock::result::busy);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(mine.acquire(dir.path(), error), folder_lock::result::locked) << error;
}

TEST(FolderLock, AFolderThatCannotHoldTheLockFileFails) {
    store_test::temp_dir dir;
    store_test::write_bytes(dir.file("a file"), "x");
    for (const std::string& folder : {dir.file("missing"), dir.file("a file")}) {
        SCOPED_TRACE(folder);
        folder_lock lock;
        std::string error;
        EXPECT_EQ(lock.acquire(folder, error), folder_lock::result::failed);
        EXPECT_NE(error.find(folder), std::string::npos) << error;
        EXPECT_FALSE(lock.held());
    }
}

}  // namespace
