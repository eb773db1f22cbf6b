/*
 * Creates a uniquely named folder, writes files below it and deletes the tree on destruction, with
 * helpers for reading a file and finding the test data.
 */
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace merovan::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "merovan-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `pattern` must be writable and afterwards holds
    // the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(std::string_view relative, std::string_view bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path test_data_dir() { return MEROVAN_TEST_DATA_DIR; }

}  // namespace merovan::testing
