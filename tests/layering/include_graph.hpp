#pragma once
// Reads a source tree laid out as src/<library>/ with one CMakeLists.txt per library and checks the
// layering: every `#include "lib/..."` of a library names itself or a library it declares in its
// merovan_library(... DEPS / PRIVATE_DEPS ...) call, every declared library sits below it in the
// top-level MEROVAN_SUBSYSTEMS list, and the declared graph has no cycle.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace merovan::testing {

struct SourceTree {
    std::vector<std::string> order;                         // MEROVAN_SUBSYSTEMS, bottom first
    std::map<std::string, std::set<std::string>> declared;  // library -> libraries it declares
};

/// The libraries under `root`/src and what each declares, with the order of the top CMakeLists.txt.
SourceTree read_source_tree(const std::filesystem::path& root);

/// One line per fault, "src/app/a.cpp:3: ..." or "cycle: a -> b -> a"; empty when the tree is sound.
std::vector<std::string> check_layering(const std::filesystem::path& root);

}  // namespace merovan::testing
