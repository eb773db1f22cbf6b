/*
 * Checks that LP_NUM_THREADS becomes 2 only when it is absent, first in the decision made from a
 * StartEnvironment and then in the real environment of this process.
 */
#include "main/renderer_threads.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace merovan {
namespace {

TEST(RendererThreads, two_threads_unless_the_owner_chose_a_number) {
    struct Case {
        const char* name;
        std::optional<std::string> set;
        std::optional<std::string> given;
    };
    // An empty value counts as set: the result is then nullopt, meaning nothing is to be changed,
    // just as for "8".
    const Case cases[] = {
        {"not set", std::nullopt, "2"},
        {"the owner's number", "8", std::nullopt},
        {"set empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartEnvironment env;
        env.variables.emplace("PATH", "/usr/bin");
        if (c.set) env.variables.emplace("LP_NUM_THREADS", *c.set);
        EXPECT_EQ(software_renderer_threads_to_set(env), c.given);
    }
}

TEST(RendererThreads, the_variable_reaches_this_process_only_when_it_was_not_set) {
    ::unsetenv("LP_NUM_THREADS");
    // The snapshot must be taken after unsetenv, since the decision rests on the snapshot. The
    // second call below takes a new one that contains the 5.
    set_software_renderer_threads(StartEnvironment::from_process());
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "2");

    ::setenv("LP_NUM_THREADS", "5", 1);
    set_software_renderer_threads(StartEnvironment::from_process());
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "5");
    ::unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace merovan
