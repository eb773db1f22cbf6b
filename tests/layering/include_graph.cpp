/*
 * Compares the include lines and CMake declarations of a source tree with its layering rules and
 * returns the breaches as lines of text. read_source_tree builds the graph from the CMake files;
 * check_layering then tests the declarations against the subsystem order, scans the files under
 * src/ line by line and searches the declared graph for cycles. The faults come out in that order,
 * and a fault in one pass does not stop the later ones. Text is matched without a CMake or C++
 * parser, so the small helpers at the top fix what counts as a call, a word or an include.
 */
#include "include_graph.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>

namespace merovan::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing top CMakeLists.txt yields an
// empty order, not an error.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// The text after `opening` up to the closing parenthesis, comments removed.
std::string call_arguments(const std::string& text, const std::string& opening) {
    // Comments go first because a ')' or a library name inside one would otherwise end the call
    // early or count as an argument.
    std::string plain;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) plain += line.substr(0, line.find('#')) + '\n';
    const auto start = plain.find(opening);
    if (start == std::string::npos) return {};
    // The first ')' ends the call: with "set(X" as the opening, "set(X low mid)" gives " low mid".
    const auto end = plain.find(')', start);
    const auto from = start + opening.size();
    return plain.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

/// What an `#include` line includes as written: "\"lib/a.hpp\"", "<SDL.h>", or a macro name
/// (`#include FT_FREETYPE_H`); nothing for any other line.
std::optional<std::string> included(std::string_view line) {
    // The view is consumed from the front, and blanks are dropped at three places, so "  #
    // include  <a/b.hpp>" still gives "<a/b.hpp>".
    const auto skip_blanks = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skip_blanks();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skip_blanks();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(7);
    if (line.empty() || (line.front() != ' ' && line.front() != '\t' && line.front() != '"' && line.front() != '<'))
        return std::nullopt;  // #include_next, #included, ...
    skip_blanks();
    if (line.empty()) return std::nullopt;
    if (line.front() == '"' || line.front() == '<') {
        // The search starts at 1 so that an opening quote is not taken for the closing one. The
        // delimiters stay in the result because check_layering tells the spellings apart by the
        // first character.
        const auto end = line.find(line.front() == '"' ? '"' : '>', 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(line.substr(0, end + 1));
    }
    // A macro name ends at a blank or at the '/' of a trailing comment; with neither, the whole
    // rest of the line is taken.
    const auto end = line.find_first_of(" \t/");
    return std::string(line.substr(0, end));
}

/// True when a path has ".." as one of its '/'-separated segments ("a..b" is a name, not one).
bool has_parent_segment(std::string_view path) {
    for (std::size_t from = 0;;) {
        const std::size_t slash = path.find('/', from);
        // The last segment has no slash after it and is compared before the loop gives up, so
        // "a/.." is found too.
        if (path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from) == "..")
            return true;
        if (slash == std::string_view::npos) return false;
        from = slash + 1;
    }
}

/// "a", "a and b", "a, b and c".
std::string listed(const std::set<std::string>& names) {
    std::string out;
    std::size_t at = 0;
    for (const auto& name : names) {
        // `at` counts the names already written: with four names it is 3 before the last one, and
        // 3 + 1 == 4 picks " and ".
        if (at > 0) out += at + 1 == names.size() ? " and " : ", ";
        out += name;
        ++at;
    }
    return out;
}

}  // namespace

std::span<const PlatformHeaders> merovan_platform_headers() {
    // The window system and the GPU (SDL, OpenGL, X11) in the Dear ImGui half of the board and the
    // window alone; the GUI toolkit also in the Owner Center's drawn pages and the application,
    // which draw their windows with it.
    const std::set<std::string> platform{"ui", "window"};
    const std::set<std::string> toolkit{"ui", "owner_center_view", "app", "window"};
    // Static because the returned span points into this vector, which must outlive the call.
    // Entries match by prefix: "<SDL" covers <SDL.h> and <SDL2/SDL.h>, while "FT_" has no bracket
    // since it catches includes written as a macro.
    static const std::vector<PlatformHeaders> headers{
        {"SDL", {"<SDL"}, platform},
        {"Dear ImGui", {"<imgui"}, toolkit},
        {"OpenGL", {"<GL/", "<GLES"}, platform},
        {"X11", {"<X11/"}, platform},
        {"FreeType", {"<ft2build.h>", "<freetype/", "FT_"}, {"ui"}},
        {"FriBidi", {"<fribidi"}, {"text"}},
    };
    return headers;
}

SourceTree read_source_tree(const fs::path& root) {
    SourceTree tree;
    for (const auto& word : words(call_arguments(read_text(root / "CMakeLists.txt"), "set(MEROVAN_SUBSYSTEMS")))
        tree.order.push_back(word);
    for (const auto& entry : fs::directory_iterator(root / "src")) {
        const fs::path cmake = entry.path() / "CMakeLists.txt";
        if (!entry.is_directory() || !fs::exists(cmake)) continue;
        // operator[] makes the entry even when the library declares nothing, so having a key here
        // is what marks a folder of src/ as a library.
        auto& deps = tree.declared[entry.path().filename().string()];
        // Words without the prefix, such as DEPS, drop out; 9 is the length of "merovan::", so
        // "merovan::low" is stored as "low".
        for (const auto& word : words(call_arguments(read_text(cmake), "merovan_library(")))
            if (word.starts_with("merovan::")) deps.insert(word.substr(9));
    }
    return tree;
}

std::vector<std::string> check_layering(const fs::path& root, std::span<const PlatformHeaders> platform) {
    const SourceTree tree = read_source_tree(root);
    std::vector<std::string> faults;
    // An unlisted library ranks -1. As the declaring side, its dependencies in src/ then all count
    // as not below it; as a dependency it passes the rank test and is reported by its own
    // "missing" line.
    const auto rank = [&](const std::string& library) -> std::ptrdiff_t {
        const auto it = std::find(tree.order.begin(), tree.order.end(), library);
        return it == tree.order.end() ? -1 : it - tree.order.begin();
    };

    for (const auto& [library, deps] : tree.declared) {
        if (rank(library) < 0) faults.push_back("library " + library + " is missing from MEROVAN_SUBSYSTEMS");
        // In the order low, mid, top, a low that declares top compares 2 >= 0 and is a fault.
        // Equal ranks are one too, which catches a library that declares itself.
        for (const auto& dep : deps) {
            // merovan:: names that are no folder of src/ are outside libraries (merovan::imgui).
            if (tree.declared.contains(dep) && rank(dep) >= rank(library))
                faults.push_back("library " + library + " declares " + dep + ", which is not below it");
        }
    }

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src"))
        if (entry.is_regular_file() && entry.path().filename() != "CMakeLists.txt") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the fault list the same from run to
    // run, as tests that compare exact sequences need.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // The first component below src/ names the library however deep the file lies:
        // src/ui/x/y.cpp belongs to ui.
        const std::string library = fs::relative(file, root / "src").begin()->string();
        const auto declared = tree.declared.find(library);
        std::istringstream lines(read_text(file));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const auto spelled = included(line);
            if (!spelled) continue;
            const std::string where = fs::relative(file, root).string() + ":" + std::to_string(number) + ": ";
            // "common/../app/x.hpp" compiles (the path is resolved from common's folder) and would
            // pass every check below as common's own header: no include may step up a folder.
            const bool path_written = spelled->front() == '"' || spelled->front() == '<';
            if (path_written && has_parent_segment(spelled->substr(1, spelled->size() - 2))) {
                faults.push_back(where + *spelled + " has a \"..\" segment");
                continue;
            }
            // This must come before macro names are skipped below, or FT_FREETYPE_H would never be
            // tested.
            for (const auto& headers : platform) {
                const bool one_of_them =
                    std::any_of(headers.spelled.begin(), headers.spelled.end(),
                                [&](const std::string& start) { return spelled->starts_with(start); });
                if (one_of_them && !headers.libraries.contains(library))
                    faults.push_back(where + *spelled + " is " + headers.name + ", which only " +
                                     listed(headers.libraries) + " may include");
            }
            const bool quoted = spelled->front() == '"';
            if (!quoted && spelled->front() != '<') continue;
            const std::string header = spelled->substr(1, spelled->size() - 2);
            const auto slash = header.find('/');
            // Without a folder a quoted include gives no library to check, which is a fault in
            // itself; <vector> and its like are outside headers.
            if (slash == std::string::npos) {
                if (quoted) faults.push_back(where + *spelled + " does not name its library");
                continue;
            }
            const std::string target = header.substr(0, slash);
            // <lib/file> is one of ours when src/ holds it (<net/if.h> is the system's, not net's).
            if (!quoted && !(tree.declared.contains(target) && fs::exists(root / "src" / header))) continue;
            if (target == library) continue;
            // Angle-bracket includes with an unknown first folder were skipped above, so this
            // fault concerns quoted ones.
            if (!tree.declared.contains(target))
                faults.push_back(where + *spelled + " is not in a library");
            else if (declared == tree.declared.end() || !declared->second.contains(target))
                faults.push_back(where + *spelled + " is in " + target + ", which " + library + " does not declare");
        }
    }

    // A cycle in the declared graph, found by depth-first search.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    // `path` holds the chain from the starting library to the current one, the same libraries that
    // are in state 1. A library not yet in `state` reads as 0, unvisited.
    const std::function<void(const std::string&)> visit = [&](const std::string& library) {
        state[library] = 1;
        path.push_back(library);
        if (const auto it = tree.declared.find(library); it != tree.declared.end()) {
            for (const auto& dep : it->second) {
                // A dependency already on the path closes a cycle. The text starts at that
                // library, not at the start of the path: with low, mid, top on the path, top ->
                // mid gives "cycle: mid -> top -> mid".
                if (state[dep] == 1) {
                    std::string cycle = "cycle:";
                    for (auto at = std::find(path.begin(), path.end(), dep); at != path.end(); ++at)
                        cycle += " " + *at + " ->";
                    faults.push_back(cycle + " " + dep);
                } else if (state[dep] == 0) {
                    visit(dep);
                }
            }
        }
        path.pop_back();
        // A finished library is not entered again, so the search ends and a library reached by two
        // routes does not repeat its cycles.
        state[library] = 2;
    };
    for (const auto& [library, deps] : tree.declared)
        if (state[library] == 0) visit(library);
    return faults;
}

}  // namespace merovan::testing
