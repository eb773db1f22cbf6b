#pragma once
// Where a test program leaves the pictures it draws. add_merovan_test gives each program its folder
// as MEROVAN_TEST_OUTPUT_DIR: the program's build folder unless it names another (OUTPUT_DIR).

#include <filesystem>

namespace merovan::testing {

/// The folder for this test program's pictures.
inline std::filesystem::path test_output_dir() { return MEROVAN_TEST_OUTPUT_DIR; }

}  // namespace merovan::testing
