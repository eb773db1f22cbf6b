/*
 * Checks the library table of README.md in one pass from top to bottom against the graph that
 * read_source_tree builds. The third cell of a row is compared, as a set, with the libraries of
 * src/ that its CMakeLists.txt declares. The row names are collected on the way and compared with
 * the subsystem order at the end, so rows that are missing, repeated or out of place show up
 * there.
 */
#include "library_table.hpp"

#include "include_graph.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace merovan::testing {
namespace {

namespace fs = std::filesystem;

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

/// The cells of a table row "| a | b | c |".
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    // Dropping the leading '|' avoids an empty first cell, and nothing after the closing '|' means
    // no extra last one. The row must not be empty; the caller passes lines that start with '|'.
    std::istringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) out.push_back(trimmed(cell));
    return out;
}

/// "a, b, c" in the order of MEROVAN_SUBSYSTEMS, names it does not hold last; "none" for no name.
std::string in_order(std::set<std::string> libraries, const std::vector<std::string>& order) {
    std::string out;
    const auto add = [&](const std::string& library) { out += (out.empty() ? "" : ", ") + library; };
    // Names are erased as they are written, so what is left for the second loop is what the order
    // does not hold.
    for (const auto& library : order)
        if (libraries.erase(library) > 0) add(library);
    for (const auto& library : libraries) add(library);
    return out.empty() ? "none" : out;
}

}  // namespace

std::vector<std::string> check_library_table(const fs::path& root) {
    const SourceTree tree = read_source_tree(root);
    std::vector<std::string> faults;
    std::ifstream readme(root / "README.md");
    std::vector<std::string> listed;  // the rows' libraries, top of the table first
    bool in_table = false;
    int number = 0;
    for (std::string line; std::getline(readme, line);) {
        ++number;
        if (!in_table) {
            in_table = line.starts_with("| library | holds | may use |");
            continue;
        }
        if (!line.starts_with('|')) break;
        const auto row = cells(line);
        if (row.size() < 3 || !row[0].starts_with('`')) continue;  // the |---| line
        // Cuts the backtick at each end: "`low`" has 5 characters, and substr(1, 3) gives "low".
        const std::string library = row[0].substr(1, row[0].size() - 2);
        listed.push_back(library);
        const std::string where = "README.md:" + std::to_string(number) + ": ";
        const auto declared = tree.declared.find(library);
        if (declared == tree.declared.end()) {
            faults.push_back(where + library + " is not a library of src/");
            continue;
        }
        std::set<std::string> may_use;
        std::istringstream names(row[2]);
        for (std::string name; std::getline(names, name, ',');)
            if (const std::string word = trimmed(name); !word.empty() && !word.starts_with('(')) may_use.insert(word);
        // Outside libraries are left out of the comparison, so a row need not name them.
        std::set<std::string> ours;
        for (const auto& dep : declared->second)
            if (tree.declared.contains(dep)) ours.insert(dep);
        if (may_use != ours)
            faults.push_back(where + library + " may use " + in_order(may_use, tree.order) +
                             " in the table; its CMakeLists.txt declares " + in_order(ours, tree.order));
    }
    // One vector comparison covers order, gaps and repeats; a README.md without the table leaves
    // `listed` empty and fails here as well.
    if (listed != tree.order) {
        std::string rows;
        for (const auto& library : listed) rows += " " + library;
        std::string order;
        for (const auto& library : tree.order) order += " " + library;
        faults.push_back("README.md: the table lists" + rows + "; MEROVAN_SUBSYSTEMS lists" + order);
    }
    return faults;
}

}  // namespace merovan::testing
