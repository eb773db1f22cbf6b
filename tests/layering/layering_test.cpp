/*
 * Runs the layering and README table checks on the real source tree, where no fault may appear,
 * and on small fixture trees with planted faults, where the exact fault lines must. The checkers
 * take a tree's root and return plain data, so a test is little more than a root and the expected
 * result. ElementsAre compares the whole sequence, which pins the order of the faults and rules
 * out extra ones.
 */
#include "include_graph.hpp"
#include "library_table.hpp"
#include "support/temp_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace merovan {
namespace {

using ::testing::ElementsAre;

std::filesystem::path fixture(const char* name) { return testing::test_data_dir() / "layering" / name; }

// Puts one fault on a line, so a failing test prints the faults themselves and not just that the
// list was not empty.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

TEST(Layering, every_include_of_the_real_tree_is_declared_and_points_down) {
    const auto faults = testing::check_layering(MEROVAN_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(Layering, the_real_tree_lists_every_library_it_builds) {
    const auto tree = testing::read_source_tree(MEROVAN_SOURCE_DIR);
    // The lower bound keeps the loop below from passing with nothing to check, as it would if the
    // reader found no libraries.
    EXPECT_GE(tree.declared.size(), 10u);
    for (const auto& [library, deps] : tree.declared)
        EXPECT_NE(std::find(tree.order.begin(), tree.order.end(), library), tree.order.end()) << library;
}

TEST(Layering, a_sound_tree_passes) {
    const auto tree = testing::read_source_tree(fixture("sound"));
    // The order is compared as a vector because a library's position is its rank; the declarations
    // below are a set, so their order in the CMake file does not matter.
    EXPECT_EQ(tree.order, (std::vector<std::string>{"low", "mid", "top"}));
    EXPECT_EQ(tree.declared.at("top"), (std::set<std::string>{"low", "mid"}));
    EXPECT_TRUE(testing::check_layering(fixture("sound")).empty()) << joined(testing::check_layering(fixture("sound")));
}

// The second include points down, from top to low, and is still a fault: being lower in the order
// does not replace a declaration.
TEST(Layering, a_planted_upward_include_and_an_undeclared_one_are_reported_with_their_lines) {
    EXPECT_THAT(testing::check_layering(fixture("planted")),
                ElementsAre("src/low/a.cpp:3: \"top/c.hpp\" is in top, which low does not declare",
                            "src/top/c.cpp:1: \"low/a.hpp\" is in low, which top does not declare"));
}

// <app/board_app.hpp> is treated as ours because app is a library of the fixture and the file
// exists under its src/. FT_FREETYPE_H has no brackets and is caught by the "FT_" prefix.
TEST(Layering, angle_bracket_includes_of_our_libraries_and_platform_headers_outside_their_libraries_are_reported) {
    // The window system's and the GPU's headers (SDL, OpenGL, X11) only in ui and window, Dear
    // ImGui's also in app and owner_center_view, FreeType only in ui, FriBidi only in text, however
    // the include is spelled.
    EXPECT_THAT(
        testing::check_layering(fixture("platform")),
        ElementsAre(
            "src/app/board_app.cpp:3: <SDL.h> is SDL, which only ui and window may include",
            "src/config/a.cpp:2: <app/board_app.hpp> is in app, which config does not declare",
            "src/config/a.cpp:3: <imgui/imgui.h> is Dear ImGui, which only app, owner_center_view, ui and window "
            "may include",
            "src/config/a.cpp:4: <SDL2/SDL.h> is SDL, which only ui and window may include",
            "src/config/a.cpp:5: <GL/gl.h> is OpenGL, which only ui and window may include",
            "src/config/a.cpp:6: <X11/Xlib.h> is X11, which only ui and window may include",
            "src/text/b.cpp:3: <ft2build.h> is FreeType, which only ui may include",
            "src/text/b.cpp:4: FT_FREETYPE_H is FreeType, which only ui may include",
            "src/ui/c.cpp:6: <fribidi.h> is FriBidi, which only text may include",
            "src/ui/c.cpp:7: <config/a.hpp> is in config, which ui does not declare"));
}

// <bits/../vector> is listed although bits is no library, since the segment check runs before the
// library checks. The last include has two ".." segments but gives one line.
TEST(Layering, an_include_whose_path_steps_up_a_folder_is_reported_however_it_is_spelled) {
    // Each of these compiles, and without this rule "common/../app/x.hpp" passes as common's own
    // header: it names common first.
    EXPECT_THAT(testing::check_layering(fixture("parent_segment")),
                ElementsAre("src/app/x.cpp:3: \"app/../common/a.hpp\" has a \"..\" segment",
                            "src/app/x.cpp:5: <bits/../vector> has a \"..\" segment",
                            "src/common/a.cpp:2: \"common/../app/x.hpp\" has a \"..\" segment",
                            "src/common/a.cpp:3: <common/../app/x.hpp> has a \"..\" segment",
                            "src/common/a.cpp:4: \"../app/x.hpp\" has a \"..\" segment",
                            "src/common/a.cpp:5: \"common/./../common/../app/x.hpp\" has a \"..\" segment"));
}

// The search starts at low, first by name, and goes to top. There low is already on the path,
// which closes the first cycle; top then leads to mid, whose way back to low closes the second. By
// then mid and top are done and are not searched again.
TEST(Layering, a_library_that_declares_one_above_it_closes_a_cycle) {
    EXPECT_THAT(testing::check_layering(fixture("cycle")),
                ElementsAre("library low declares top, which is not below it", "cycle: low -> top -> low",
                            "cycle: low -> top -> mid -> low"));
}

TEST(LibraryTable, the_readme_table_matches_the_cmake_declarations) {
    const auto faults = testing::check_library_table(MEROVAN_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The side row is reported as unknown and still appears in the last line, because a row's name is
// collected before it is looked up.
TEST(LibraryTable, a_table_that_drifted_from_the_declarations_is_reported_with_its_lines) {
    EXPECT_TRUE(testing::check_library_table(fixture("sound")).empty())
        << joined(testing::check_library_table(fixture("sound")));
    EXPECT_THAT(testing::check_library_table(fixture("planted")),
                ElementsAre("README.md:6: top may use low, mid in the table; its CMakeLists.txt declares mid",
                            "README.md:8: side is not a library of src/",
                            "README.md: the table lists low top mid side; MEROVAN_SUBSYSTEMS lists low mid top"));
}

}  // namespace
}  // namespace merovan
