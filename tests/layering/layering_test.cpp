#include "include_graph.hpp"
#include "support/temp_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace merovan {
namespace {

using ::testing::ElementsAre;

std::filesystem::path fixture(const char* name) { return testing::test_data_dir() / "layering" / name; }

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
    EXPECT_GE(tree.declared.size(), 10u);
    for (const auto& [library, deps] : tree.declared)
        EXPECT_NE(std::find(tree.order.begin(), tree.order.end(), library), tree.order.end()) << library;
}

TEST(Layering, a_sound_tree_passes) {
    const auto tree = testing::read_source_tree(fixture("sound"));
    EXPECT_EQ(tree.order, (std::vector<std::string>{"low", "mid", "top"}));
    EXPECT_EQ(tree.declared.at("top"), (std::set<std::string>{"low", "mid"}));
    EXPECT_TRUE(testing::check_layering(fixture("sound")).empty()) << joined(testing::check_layering(fixture("sound")));
}

TEST(Layering, a_planted_upward_include_and_an_undeclared_one_are_reported_with_their_lines) {
    EXPECT_THAT(testing::check_layering(fixture("planted")),
                ElementsAre("src/low/a.cpp:3: \"top/c.hpp\" is in top, which low does not declare",
                            "src/top/c.cpp:1: \"low/a.hpp\" is in low, which top does not declare"));
}

TEST(Layering, a_library_that_declares_one_above_it_closes_a_cycle) {
    EXPECT_THAT(testing::check_layering(fixture("cycle")),
                ElementsAre("library low declares top, which is not below it", "cycle: low -> top -> low",
                            "cycle: low -> top -> mid -> low"));
}

}  // namespace
}  // namespace merovan
