#pragma once
// Reads a source tree laid out as src/<library>/ with one CMakeLists.txt per library and checks the
// layering: every include of a library's header, `#include "lib/..."` or `#include <lib/...>`, names
// the including library itself or one it declares in its merovan_library(... DEPS / PRIVATE_DEPS ...)
// call; every declared library sits below it in the top-level MEROVAN_SUBSYSTEMS list; the declared
// graph has no cycle; the headers of the platform libraries (the GUI toolkit, the window and GL,
// the font rasteriser, the bidi library) are included only by the libraries allowed to use them; and
// no include, quoted or in angle brackets, has a ".." segment in its path.

#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace merovan::testing {

struct SourceTree {
    std::vector<std::string> order;                         // MEROVAN_SUBSYSTEMS, bottom first
    std::map<std::string, std::set<std::string>> declared;  // library -> libraries it declares
};

/// The headers of one outside library that only some of our libraries may include.
struct PlatformHeaders {
    std::string name;                  // as fault lines name it: "SDL", "Dear ImGui"
    std::vector<std::string> spelled;  // an include written starting with one of these is one of them
    std::set<std::string> libraries;   // the libraries that may include them
};

/// Merovan's rule: SDL, Dear ImGui, OpenGL and X11 only in ui, owner_center_view, app and main;
/// FreeType only in ui (the font atlas); FriBidi only in text.
std::span<const PlatformHeaders> merovan_platform_headers();

/// The libraries under `root`/src and what each declares, with the order of the top CMakeLists.txt.
SourceTree read_source_tree(const std::filesystem::path& root);

/// One line per fault, "src/app/a.cpp:3: ..." or "cycle: a -> b -> a"; empty when the tree is sound.
std::vector<std::string> check_layering(const std::filesystem::path& root,
                                        std::span<const PlatformHeaders> platform = merovan_platform_headers());

}  // namespace merovan::testing
