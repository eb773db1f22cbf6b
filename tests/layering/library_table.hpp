#pragma once
// Reads the library table of a tree's README.md (the rows under "| library | holds | may use |")
// and compares it with the tree's CMake declarations, so the table a reader trusts stays true.

#include <filesystem>
#include <string>
#include <vector>

namespace merovan::testing {

/// One line per difference, "README.md:12: ..."; empty when the table lists every library of
/// MEROVAN_SUBSYSTEMS in that order and each row's "may use" names exactly the libraries of ours it
/// declares (words in parentheses, such as "(outside libraries only)", name none).
std::vector<std::string> check_library_table(const std::filesystem::path& root);

}  // namespace merovan::testing
