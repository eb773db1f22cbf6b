/*
 * Checks the two steps that turn a font setting into lists of faces. choose_font_plan picks a
 * regular and a bold face, asking a loader for a file where the preset needs one and falling back
 * if that fails. family_faces then expands the plan into an ordered list for each family. A fake
 * loader stands in for the disk, so both outcomes can be forced and the requests counted.
 */
#include "render/font_family.hpp"

#include "config/app_config.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace merovan {
namespace {

using Face = FontFace;

// A loader that records what it was asked for and answers as told.
struct FakeLoader {
    bool succeeds = true;
    std::vector<RunTimeFontFile> asked;

    // The returned function holds a pointer to this object, so the object must stay alive and in
    // place for as long as the loader is used.
    FontFileLoader loader() {
        return [this](const RunTimeFontFile& file) -> std::expected<void, std::string> {
            asked.push_back(file);
            if (succeeds) return {};
            return std::unexpected(std::string("No such file or directory"));
        };
    }
};

struct PlanCase {
    const char* name;
    FontPreset preset;
    const char* custom_path;
    // The answer the fake gives if asked; it has no effect in the cases that read nothing.
    bool file_reads;
    Face regular;
    Face bold;
    const char* file_asked;  // nullptr: nothing read
    const char* warning;     // nullptr: nothing logged
};

TEST(FontPlan, presets_choose_their_faces_and_fall_back_when_the_file_cannot_be_used) {
    // The two file presets fail differently: a missing original David falls back to David Libre
    // without a warning, while a missing custom font falls back to Noto Hebrew and reports the
    // path and the loader's error. Blanks round a custom path are trimmed, so a path of blanks
    // alone counts as none and the loader is not called. A file that loads serves as both regular
    // and bold.
    const PlanCase cases[] = {
        {"default", FontPreset::noto_sans_hebrew, "", true, Face::noto_hebrew, Face::noto_hebrew_bold, nullptr,
         nullptr},
        {"david libre", FontPreset::david_libre, "", true, Face::david_libre, Face::david_libre_bold, nullptr, nullptr},
        {"original david read", FontPreset::original_david, "", true, Face::david_original, Face::david_original,
         "assets/fonts/David.ttf", nullptr},
        {"original david missing", FontPreset::original_david, "", false, Face::david_libre, Face::david_libre_bold,
         "assets/fonts/David.ttf", nullptr},
        {"custom read", FontPreset::custom, " /opt/fonts/Frank.ttf\t", true, Face::custom_font, Face::custom_font,
         "/opt/fonts/Frank.ttf", nullptr},
        {"custom missing", FontPreset::custom, "fonts/none.ttf", false, Face::noto_hebrew, Face::noto_hebrew_bold,
         "fonts/none.ttf", "failed reading custom font fonts/none.ttf: No such file or directory"},
        {"custom blank", FontPreset::custom, " \t ", true, Face::noto_hebrew, Face::noto_hebrew_bold, nullptr, nullptr},
        {"custom path ignored by other presets", FontPreset::david_libre, "/opt/fonts/Frank.ttf", true,
         Face::david_libre, Face::david_libre_bold, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontConfig config;
        config.preset = c.preset;
        config.custom_path = c.custom_path;
        // A new fake for each case keeps the count of requests to that case alone.
        FakeLoader fake{c.file_reads, {}};
        const FontPlan plan = choose_font_plan(config, fake.loader());
        EXPECT_EQ(plan.regular, c.regular);
        EXPECT_EQ(plan.bold, c.bold);
        if (c.file_asked == nullptr) {
            EXPECT_TRUE(fake.asked.empty());
        } else {
            // Fatal, because the next line reads the first element.
            ASSERT_EQ(fake.asked.size(), 1u);
            EXPECT_EQ(fake.asked[0].path, std::filesystem::path(c.file_asked));
        }
        if (c.warning == nullptr)
            EXPECT_FALSE(plan.warning.has_value());
        else
            EXPECT_EQ(plan.warning.value_or(""), c.warning);
    }
}

// Compares by name, so that a failure prints readable words instead of enum values.
std::vector<std::string> names(const std::vector<Face>& faces) {
    std::vector<std::string> result;
    for (Face face : faces) result.emplace_back(font_face_name(face));
    return result;
}

TEST(FontPlan, the_default_families_start_with_noto_hebrew_and_hold_it_once) {
    // Noto Hebrew is both the chosen face here and the standing fallback, so a list built without
    // removing duplicates would hold it twice. The bold list still has the regular face in second
    // place, as that is a different face.
    const FontPlan plan{Face::noto_hebrew, Face::noto_hebrew_bold, std::nullopt};
    const auto proportional = family_faces(FontFamily::proportional, plan);
    EXPECT_EQ(names(proportional),
              (std::vector<std::string>{"noto_hebrew", "noto_sans", "dejavu_sans", "noto_symbols"}));
    EXPECT_EQ(names(family_faces(FontFamily::monospace, plan)),
              (std::vector<std::string>{"noto_hebrew", "dejavu_sans_mono", "dejavu_sans", "noto_symbols"}));
    EXPECT_EQ(names(family_faces(FontFamily::bold, plan)),
              (std::vector<std::string>{"noto_hebrew_bold", "noto_hebrew", "noto_sans_bold", "dejavu_sans_bold",
                                        "noto_symbols"}));
}

TEST(FontPlan, another_face_comes_first_and_noto_hebrew_stays_behind_it) {
    for (const FontPlan& plan : {FontPlan{Face::david_libre, Face::david_libre_bold, std::nullopt},
                                 FontPlan{Face::custom_font, Face::custom_font, std::nullopt}}) {
        SCOPED_TRACE(font_face_name(plan.regular));
        // In these two families Noto Hebrew moves from the front to the very end.
        for (FontFamily family : {FontFamily::proportional, FontFamily::monospace}) {
            const auto faces = family_faces(family, plan);
            EXPECT_EQ(faces.front(), plan.regular);
            EXPECT_EQ(faces.back(), Face::noto_hebrew);
        }
        // The bold family differs: Noto Hebrew follows directly behind the chosen bold face, ahead
        // of the other fallbacks.
        const auto bold = family_faces(FontFamily::bold, plan);
        EXPECT_EQ(bold[0], plan.bold);
        EXPECT_EQ(bold[1], Face::noto_hebrew);
        // Every family ends up with Latin and the weather symbols behind the chosen face.
        for (FontFamily family : all_font_families) {
            const auto faces = family_faces(family, plan);
            EXPECT_NE(std::find(faces.begin(), faces.end(), Face::noto_symbols), faces.end());
        }
    }
}

}  // namespace
}  // namespace merovan
