#include "common/file_io.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;

TEST(FileIo, reads_whole_files_and_refuses_what_is_not_a_regular_file) {
    TempDir dir;
    const std::string big(200000, 'x');
    EXPECT_EQ(read_file_bytes(dir.write("big", big), big.size()).value(), big);
    EXPECT_EQ(read_file_bytes(dir.write("empty", ""), 0).value(), "");

    auto missing = read_file_bytes(dir / "missing", 100);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().not_found());

    fs::create_directory(dir / "folder");
    auto folder = read_file_bytes(dir / "folder", 100);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().message, "Is a directory");
    EXPECT_FALSE(folder.error().not_found());

    // A FIFO with no writer would block a plain open for ever.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    auto fifo = read_file_bytes(dir / "fifo", 100);
    ASSERT_FALSE(fifo);
    EXPECT_EQ(fifo.error().message, "not a regular file");
}

TEST(FileIo, a_file_over_the_limit_is_refused_before_it_is_read) {
    TempDir dir;
    // A sparse file of 2 GiB: reading it would take tens of seconds and gigabytes of memory.
    const fs::path huge = dir / "huge";
    dir.write("huge", "");
    fs::resize_file(huge, std::uintmax_t{2} << 30);
    const auto started = std::chrono::steady_clock::now();
    auto refused = read_file_bytes(huge, 64 << 20);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, EFBIG);
    EXPECT_EQ(refused.error().message,
              "file " + huge.string() + " is 2147483648 bytes, over the limit of 67108864 bytes");
    EXPECT_FALSE(read_utf8_file(huge, 64 << 20));

    // The limit itself is allowed.
    const fs::path exact = dir.write("exact", std::string(1000, 'x'));
    EXPECT_EQ(read_file_bytes(exact, 1000).value().size(), 1000u);
    EXPECT_EQ(read_file_bytes(exact, 999).error().message,
              "file " + exact.string() + " is 1000 bytes, over the limit of 999 bytes");

    // A file whose size says nothing (the kernel's own files say 0) is still held to the limit as it is read.
    auto growing = read_file_bytes("/proc/self/status", 10);
    ASSERT_FALSE(growing);
    EXPECT_EQ(growing.error().code, EFBIG);
    EXPECT_TRUE(growing.error().message.starts_with("file /proc/self/status is at least ")) << growing.error().message;
}

TEST(FileIo, utf8_reading_refuses_bad_bytes) {
    TempDir dir;
    EXPECT_EQ(read_utf8_file(dir.write("good", "\xD7\xA9"), 2).value(), "\xD7\xA9");
    auto bad = read_utf8_file(dir.write("bad", "a\xFF"), 2);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message, "stream did not contain valid UTF-8");
}

TEST(FileIo, atomic_write_replaces_the_file_owner_only) {
    TempDir dir;
    const fs::path path = dir.write("file", "old");
    ASSERT_TRUE(write_file_atomically(path, dir / ".file.tmp", "new"));
    EXPECT_EQ(read_file(path), "new");
    EXPECT_FALSE(fs::exists(dir / ".file.tmp"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777u, 0600u);

    ASSERT_TRUE(write_file_atomically(dir / "public", dir / ".public.tmp", "x", 0644));
    ASSERT_EQ(::stat((dir / "public").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777u, 0644u);
}

TEST(FileIo, failed_creation_reports_the_system_error) {
    TempDir dir;
    auto result = write_file_atomically(dir / "no" / "folder" / "file", dir / "no" / "folder" / ".file.tmp", "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "No such file or directory");
}

}  // namespace
}  // namespace merovan
