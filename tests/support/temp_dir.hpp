#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.

#include <filesystem>
#include <string>
#include <string_view>

namespace merovan::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// path() / relative
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

    /// Writes a file (creating its folders) with exactly these bytes.
    std::filesystem::path write(std::string_view relative, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

/// The whole content of a file, or an empty text when it cannot be read.
std::string read_file(const std::filesystem::path& path);

/// Folder of the committed test data (tests/fixtures).
std::filesystem::path test_data_dir();

}  // namespace merovan::testing
