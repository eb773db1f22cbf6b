/*
 * Tests reading whole files, with an optional size limit and a UTF-8 check, and replacing a file
 * by way of a temporary one. Each test works in its own temporary folder. Failures come back as
 * values whose message is compared word for word, so a change of wording breaks these tests.
 */
#include "common/file_io.hpp"

#include "support/temp_dir.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;

TEST(FileIo, reads_whole_files_and_refuses_what_is_not_a_regular_file) {
    TempDir dir;
    const std::string big(200000, 'x');
    EXPECT_EQ(read_file_bytes(dir.write("big", big)).value(), big);
    EXPECT_EQ(read_file_bytes(dir.write("empty", "")).value(), "");

    auto missing = read_file_bytes(dir / "missing");
    ASSERT_FALSE(missing);
    // not_found() singles out an absent file; the folder below fails too but must answer false, so
    // callers can tell the two apart.
    EXPECT_TRUE(missing.error().not_found());

    fs::create_directory(dir / "folder");
    auto folder = read_file_bytes(dir / "folder");
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().message, "Is a directory");
    EXPECT_FALSE(folder.error().not_found());

    // A FIFO with no writer would block a plain open for ever.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    auto fifo = read_file_bytes(dir / "fifo");
    ASSERT_FALSE(fifo);
    EXPECT_EQ(fifo.error().message, "not a regular file");
}

TEST(FileIo, a_file_longer_than_the_limit_is_refused) {
    TempDir dir;
    const fs::path path = dir.write("picture", std::string(1000, 'x'));
    // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999.
    EXPECT_EQ(read_file_bytes(path, 1000).value().size(), 1000u);
    auto refused = read_file_bytes(path, 999);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "file is larger than 999 bytes");
    // A file whose size the system does not know in advance (/proc reports 0) is held to the
    // limit while it is read.
    auto growing = read_file_bytes("/proc/self/status", 10);
    ASSERT_FALSE(growing);
    EXPECT_EQ(growing.error().message, "file is larger than 10 bytes");
}

TEST(FileIo, utf8_reading_refuses_bad_bytes) {
    TempDir dir;
    EXPECT_EQ(read_utf8_file(dir.write("good", "\xD7\xA9")).value(), "\xD7\xA9");
    // 0xFF cannot occur anywhere in UTF-8, so one such byte refuses the whole file.
    auto bad = read_utf8_file(dir.write("bad", "a\xFF"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message, "stream did not contain valid UTF-8");
}

TEST(FileIo, atomic_write_replaces_the_file_owner_only) {
    TempDir dir;
    const fs::path path = dir.write("file", "old");
    // The caller names the temporary file, here in the same folder as the target; after success it
    // must be gone.
    ASSERT_TRUE(write_file_atomically(path, dir / ".file.tmp", "new"));
    EXPECT_EQ(read_file(path), "new");
    EXPECT_FALSE(fs::exists(dir / ".file.tmp"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions. Without a mode argument the
    // result is 0600.
    EXPECT_EQ(info.st_mode & 07777u, 0600u);

    ASSERT_TRUE(write_file_atomically(dir / "public", dir / ".public.tmp", "x", 0644));
    ASSERT_EQ(::stat((dir / "public").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777u, 0644u);
}

TEST(FileIo, failed_creation_reports_the_system_error) {
    TempDir dir;
    // Missing parent folders are not created, so the write fails with the system's own text.
    auto result = write_file_atomically(dir / "no" / "folder" / "file", dir / "no" / "folder" / ".file.tmp", "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "No such file or directory");
}

}  // namespace
}  // namespace merovan
