/*
 * Drives loading, reloading and saving of the settings through real files in a temporary folder,
 * then checks the results, bytes, modes and log lines left behind. Beside the file may stand a
 * last-good copy, a did-not-load copy and short-lived temporary files. A file that loads refreshes
 * the last-good copy. Broken text makes both start-up and reload use that copy, while text that
 * looks cut short is covered by the copy at start-up but refused on a reload. A save validates
 * first, keeps the old file under one of the two copy names where there is something to keep, and
 * replaces it last.
 */
#include "config/config_file.hpp"

#include "common/escaped_text.hpp"
#include "config/config_writer.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;

// The comment line matters for the byte comparisons: a copy written out again from the parsed
// settings would lose it. The title differs from the one below, so window_title tells a test which
// file was loaded.
constexpr std::string_view valid_text = "# the board\nwindow_title = \"Good\"\n";
constexpr std::string_view other_valid_text = "window_title = \"Copy\"\n";

// The mask drops the file type, so a regular file with st_mode 0100600 gives 0600. If stat fails,
// the test is marked as failed and the zeroed struct yields 0.
unsigned mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777u;
}

// Keeps only events of exactly the given level: a warning never counts among the errors, so a test
// can demand one line of each kind.
std::vector<testing::CapturedEvent> events_at(const testing::LogCapture& capture, log::Level level) {
    std::vector<testing::CapturedEvent> out;
    for (const auto& e : capture.events("merovan::config"))
        if (e.level == level) out.push_back(e);
    return out;
}

std::vector<testing::CapturedEvent> errors(const testing::LogCapture& capture) {
    return events_at(capture, log::Level::error);
}

// Each derived name stays in the file's own folder, where a rename can put a finished file in
// place. A path with no file name, or with one that is not valid UTF-8, uses "config.toml" as the
// base for its copies.
TEST(ConfigFile, derived_names_sit_beside_the_file) {
    EXPECT_EQ(last_good_path("/etc/board/site.toml"), fs::path("/etc/board/site.toml.last-good"));
    EXPECT_EQ(config_temp_path("/etc/board/site.toml"), fs::path("/etc/board/.site.toml.tmp"));
    EXPECT_EQ(last_good_path("config.toml"), fs::path("config.toml.last-good"));
    EXPECT_EQ(last_good_path("/etc/board/"), fs::path("/etc/board/config.toml.last-good"));
    EXPECT_EQ(last_good_path("dir/\xFF.toml"), fs::path("dir/config.toml.last-good"));
    EXPECT_EQ(did_not_load_path("/etc/board/site.toml"), fs::path("/etc/board/site.toml.did-not-load"));
    EXPECT_EQ(did_not_load_path("/etc/board/"), fs::path("/etc/board/config.toml.did-not-load"));
}

TEST(ConfigFile, missing_file_gives_the_defaults_and_writes_nothing) {
    TempDir dir;
    // The second path lacks its parent folders too; the emptiness check at the end shows that
    // loading did not create them.
    for (const fs::path& path : {dir / "config.toml", dir / "no" / "such" / "config.toml"}) {
        auto config = load_config(path);
        ASSERT_TRUE(config) << config.error().text();
        EXPECT_EQ(*config, AppConfig{});
        // A missing file means the board was never set up. A file that exists, even an empty one
        // without a copy, loads with this flag true.
        EXPECT_FALSE(config->onboarding_completed);
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(ConfigFile, a_folder_at_the_path_is_an_error_without_fallback) {
    TempDir dir;
    fs::create_directories(dir / "folder.toml");
    // A usable copy is put in place on purpose: the load must report the folder and not hide it
    // behind the copy.
    dir.write("folder.toml.last-good", valid_text);
    auto folder = load_config(dir / "folder.toml");
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().text(), "Is a directory");
}

TEST(ConfigFile, a_file_over_the_size_limit_is_refused_before_it_is_read) {
    TempDir dir;
    // A sparse file of 2 GiB: read whole, it took most of a minute and gigabytes of memory.
    const fs::path path = dir.write("config.toml", "");
    fs::resize_file(path, std::uintmax_t{2} << 30);
    // As with a folder, the good copy must not stand in here. The size is 2 << 30 = 2147483648
    // bytes against a limit of 67108864, and the time bound below would catch a load that read the
    // file before checking.
    dir.write("config.toml.last-good", valid_text);
    const auto started = std::chrono::steady_clock::now();
    auto config = load_config(path);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    ASSERT_FALSE(config);
    EXPECT_EQ(config.error().text(),
              "file " + path.string() + " is 2147483648 bytes, over the limit of 67108864 bytes");
    EXPECT_EQ(read_file(last_good_path(path)), valid_text);
}

TEST(ConfigFile, clean_load_refreshes_the_last_good_copy_byte_for_byte) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", valid_text);
    auto config = load_config(path);
    ASSERT_TRUE(config) << config.error().text();
    EXPECT_EQ(config->window_title, "Good");
    // The text never sets this flag, so its value comes from the file being there, not from a key
    // in it.
    EXPECT_TRUE(config->onboarding_completed);
    EXPECT_EQ(read_file(last_good_path(path)), valid_text);
    EXPECT_EQ(mode_of(last_good_path(path)), 0600u);
    // This is the temporary name derived from the copy's own name; finding it here would mean that
    // the copy was left half finished.
    EXPECT_FALSE(fs::exists(dir / ".config.toml.last-good.tmp"));
}

// One byte an editor wrote in another encoding must not leave the congregation a black screen: such a
// file does not load, like a typo, and the last good settings stand in, at start-up and on a reload.
TEST(ConfigFile, a_file_in_another_encoding_falls_back_to_the_last_good_copy) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        std::string error_start;  // what the ERROR line and the file error begin with
    };
    // The s suffix keeps the embedded zero bytes; a plain literal would end at the first one when
    // turned into a std::string. The unmarked row has no byte order mark, so UTF-16 has to be
    // recognised from the zero bytes themselves.
    const Case cases[] = {
        {"Latin-1", "# the board\nticker_text = \"Caf\xE9 open\"\n",
         "TOML parse error at line 2, column 19"},
        {"UTF-16 with a mark", "\xFF\xFE#\0 \0b\0o\0a\0r\0d\0\n\0"s, "the text is UTF-16, not UTF-8: save the file as UTF-8"},
        {"UTF-16 without a mark", "w\0i\0n\0d\0o\0w\0"s, "the text is UTF-16, not UTF-8: save the file as UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path path = dir.write("config.toml", c.bytes);
        dir.write("config.toml.last-good", other_valid_text);
        // Both ways of loading run over the same folder, so the second round also shows that the
        // first left the file and its copy usable.
        for (const bool reload : {false, true}) {
            SCOPED_TRACE(reload ? "hot reload" : "start-up");
            testing::LogCapture capture;
            auto loaded = reload ? reload_config(path) : load_config_and_source(path);
            ASSERT_TRUE(loaded) << loaded.error().text();
            EXPECT_EQ(loaded->config.window_title, "Copy");
            EXPECT_EQ(loaded->source, last_good_path(path));
            ASSERT_TRUE(loaded->file_error.has_value());
            EXPECT_TRUE(loaded->file_error->starts_with(c.error_start)) << *loaded->file_error;
            EXPECT_NE(loaded->file_error->find("save the file as UTF-8"), std::string::npos) << *loaded->file_error;
            const auto logged = errors(capture);
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_TRUE(logged[0].message.starts_with("configuration " + path.string() + " is invalid (" + c.error_start))
                << logged[0].message;
        }
        EXPECT_EQ(read_file(path), c.bytes);
        EXPECT_EQ(read_file(last_good_path(path)), other_valid_text);
    }
}

// The Latin-1 byte is shown escaped in the quoted line, under its carets.
TEST(ConfigFile, the_error_of_a_latin1_byte_quotes_its_line_with_the_byte_escaped) {
    TempDir dir;
    // Fifteen characters run up to and including the opening quote, then "Caf" fills columns 16 to
    // 18, which puts the byte at 19. Its escaped form is four characters wide, hence four carets.
    const fs::path path = dir.write("config.toml", "ticker_text = \"Caf\xE9\"\n");
    auto config = load_config(path);
    ASSERT_FALSE(config);
    EXPECT_EQ(config.error().text(),
              "TOML parse error at line 1, column 19\n"
              "  |\n"
              "1 | ticker_text = \"Caf\\xE9\"\n"
              "  |                   ^^^^\n"
              "byte 0xE9 is not valid UTF-8: save the file as UTF-8\n");
}

TEST(ConfigFile, broken_file_falls_back_to_the_last_good_copy) {
    TempDir dir;
    const fs::path path = dir.write("site.toml", "window_title = \n");
    dir.write("site.toml.last-good", other_valid_text);
    testing::LogCapture capture;
    auto config = load_config(path);
    ASSERT_TRUE(config) << config.error().text();
    EXPECT_EQ(config->window_title, "Copy");
    const auto logged = errors(capture);
    ASSERT_EQ(logged.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; the rest of the parse error is left open.
    EXPECT_EQ(logged[0].message.rfind("configuration " + path.string() + " is invalid (TOML parse error at line 1", 0),
              0u)
        << logged[0].message;
    EXPECT_NE(logged[0].message.find("); using last-known-good " + last_good_path(path).string()), std::string::npos);
    EXPECT_EQ(read_file(path), "window_title = \n");
    EXPECT_EQ(read_file(last_good_path(path)), other_valid_text);
}

// The start-up tells the board why the file did not load: the same text as the ERROR line, with
// the line and column of the fault.
TEST(ConfigFile, a_load_that_falls_back_names_the_copy_and_the_files_own_error) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", "[ui]\ntheme = \"paper-light\"\n");
    dir.write("config.toml.last-good", other_valid_text);
    testing::LogCapture capture;
    auto loaded = load_config_and_source(path);
    ASSERT_TRUE(loaded) << loaded.error().text();
    EXPECT_EQ(loaded->config.window_title, "Copy");
    EXPECT_EQ(loaded->source, last_good_path(path));
    ASSERT_TRUE(loaded->file_error);
    EXPECT_TRUE(loaded->file_error->starts_with("TOML parse error at line 2, column 9\n")) << *loaded->file_error;
    const auto logged = errors(capture);
    ASSERT_EQ(logged.size(), 1u);
    // The log keeps each event on one line: its line breaks are written as "\n".
    EXPECT_EQ(logged[0].message, "configuration " + path.string() + " is invalid (" +
                                     escape_control_characters(*loaded->file_error) + "); using last-known-good " +
                                     last_good_path(path).string());

    // Once the file is repaired, the next load has to return to it: the source is the file again
    // and no earlier error is carried over.
    dir.write("config.toml", valid_text);
    loaded = load_config_and_source(path);
    ASSERT_TRUE(loaded) << loaded.error().text();
    EXPECT_EQ(loaded->source, path);
    EXPECT_FALSE(loaded->file_error);
}

// A configuration of the board as saved: every section, many lines.
std::string saved_text() {
    // The Hebrew ticker text brings in two-byte characters, so that a cut can fall inside one. The
    // result is dereferenced unchecked, which means the values set here must be ones that
    // config_to_toml accepts.
    AppConfig config;
    config.onboarding_completed = true;
    config.window_title = "Beis Midrash";
    config.remote_management.board_token = "secret";
    config.ticker_text = "\xD7\x91\xD7\xA8\xD7\x95\xD7\x9B\xD7\x99\xD7\x9D \xD7\x94\xD7\x91\xD7\x90\xD7\x99\xD7\x9D";
    return *config_to_toml(config);
}

TEST(ConfigFile, a_blank_file_is_refused_as_truncated_and_the_copy_used) {
    // An empty TOML document is well formed, so parsing would not object to these texts. It is the
    // non-blank copy beside them that shows settings were lost.
    for (const std::string_view blank : {"", "\n", "  \r\n\t\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(blank)));
        TempDir dir;
        const fs::path path = dir.write("config.toml", blank);
        dir.write("config.toml.last-good", other_valid_text);
        testing::LogCapture capture;
        auto config = load_config(path);
        ASSERT_TRUE(config) << config.error().text();
        EXPECT_EQ(config->window_title, "Copy");
        const auto logged = errors(capture);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].message, "configuration " + path.string() +
                                         " appears truncated (blank); using last-known-good " +
                                         last_good_path(path).string());
        // The copy is never replaced by the blank text.
        EXPECT_EQ(read_file(last_good_path(path)), other_valid_text);

        // A reload does not fall back as start-up does: it returns an error flagged
        // appears_truncated, without naming a copy, so the caller can tell a cut file from one
        // with a mistake in it.
        auto reloaded = reload_config(path);
        ASSERT_FALSE(reloaded);
        EXPECT_TRUE(reloaded.error().appears_truncated);
        EXPECT_EQ(reloaded.error().text(), "configuration " + path.string() + " appears truncated (blank)");
        EXPECT_EQ(read_file(last_good_path(path)), other_valid_text);
    }
}

TEST(ConfigFile, every_strict_prefix_of_the_last_good_text_is_refused) {
    const std::string full = saved_text();
    TempDir dir;
    const fs::path path = dir / "config.toml";
    dir.write("config.toml.last-good", full);
    const AppConfig expected = *parse_config(full);
    std::size_t prefixes = 0;
    // The count starts at 1 because zero bytes is the blank case, which has a message of its own.
    // A cut just before a line break can leave well-formed TOML, so only the comparison with the
    // last-good copy can show that something is missing.
    for (std::size_t cut = 1; cut < full.size(); ++cut) {
        // Every line end, and bytes in between (some inside a character: a write may cut one in two).
        if (cut % 7 != 0 && full[cut] != '\n') continue;
        SCOPED_TRACE(cut);
        ++prefixes;
        dir.write("config.toml", full.substr(0, cut));
        testing::LogCapture capture;
        auto started = load_config(path);
        ASSERT_TRUE(started);
        EXPECT_EQ(*started, expected);
        // Counted before the reload below, so this one ERROR line belongs to the start-up load
        // alone.
        EXPECT_EQ(errors(capture).size(), 1u);
        auto reloaded = reload_config(path);
        ASSERT_FALSE(reloaded);
        EXPECT_TRUE(reloaded.error().appears_truncated);
        EXPECT_EQ(reloaded.error().text(), "configuration " + path.string() + " appears truncated (the first " +
                                               std::to_string(cut) + " of the " + std::to_string(full.size()) +
                                               " bytes of its last-known-good copy)");
        // An assertion that ends the test, because each later round compares its cut text with
        // this copy; were the copy overwritten, those rounds would test nothing.
        ASSERT_EQ(read_file(last_good_path(path)), full);
    }
    // Guards against a loop that hardly ran, for example because the saved text had become much
    // shorter.
    EXPECT_GT(prefixes, 100u);

    // The whole text, or a text that goes on after it, is a configuration again.
    for (const std::string& text : {full, full + "# a note\n"}) {
        // Only a strict prefix counts as cut. In the first round file and copy are equal; in the
        // second the copy is the prefix of the file, not the other way round, so the longer text
        // loads and becomes the new copy.
        dir.write("config.toml", text);
        auto loaded = reload_config(path);
        ASSERT_TRUE(loaded) << loaded.error().text();
        EXPECT_EQ(loaded->source, path);
        EXPECT_EQ(read_file(last_good_path(path)), text);
    }
}

TEST(ConfigFile, a_blank_file_without_a_copy_is_the_empty_document) {
    TempDir dir;
    // With no copy there is nothing to show that text was lost, so the blank file is taken at its
    // word, and its empty text becomes the last-good copy.
    const fs::path path = dir.write("config.toml", "");
    auto config = load_config(path);
    ASSERT_TRUE(config) << config.error().text();
    EXPECT_TRUE(config->onboarding_completed);
    EXPECT_EQ(read_file(last_good_path(path)), "");
}

TEST(ConfigFile, a_save_over_a_cut_file_keeps_the_good_copy) {
    const std::string full = saved_text();
    TempDir dir;
    // Half of the text is a strict prefix of the copy. The save normally turns the old file into
    // the last-good copy, which here would exchange complete settings for a fragment.
    const fs::path path = dir.write("config.toml", full.substr(0, full.size() / 2));
    dir.write("config.toml.last-good", full);
    AppConfig config;
    config.window_title = "New";
    ASSERT_TRUE(save_config(config, path));
    EXPECT_EQ(read_file(last_good_path(path)), full);
}

TEST(ConfigFile, a_saved_text_that_begins_the_old_file_is_not_taken_for_a_cut_one) {
    // The old file held the same settings followed by a note: the saved text is its start.
    AppConfig config;
    config.window_title = "Same";
    const std::string text = *config_to_toml(config);
    TempDir dir;
    const fs::path path = dir.write("config.toml", text + "# kept by hand\n");
    // The old file loads, so it would normally become the last-good copy. The new text would then
    // be a strict prefix of that copy, exactly what a reload refuses as cut short, so the save
    // must not leave the pair in that state.
    ASSERT_TRUE(save_config(config, path));
    testing::LogCapture capture;
    auto loaded = reload_config(path);
    ASSERT_TRUE(loaded) << loaded.error().text();
    EXPECT_EQ(loaded->source, path);
    EXPECT_TRUE(errors(capture).empty());
}

// An owner's hand edit that does not load is never lost to a save: the file is kept beside it, byte
// for byte, owner-only (it may hold the credential), and the save says where.
TEST(ConfigFile, a_save_over_a_file_that_did_not_load_keeps_it_byte_for_byte) {
    const std::string full = saved_text();
    const std::string secret = "tok-3f9a-SECRET-0123456789-0123456789-0123456789";
    struct Case {
        const char* what;
        std::string old_bytes;
    };
    // The rows fail at different stages: reading a value, validating the result, decoding the
    // bytes, and comparing with the copy. The first also carries a credential, which is why the
    // mode of the kept file is checked below.
    const Case cases[] = {
        {"a reading error among good edits",
         "# edited by hand\nwindow_title = \"Shul\"\n[ui]\ntheme = \"paper-light\"\n[remote_management]\n"
         "board_token = \"" +
             secret + "\"\n"},
        {"a validation failure", "[location]\nlatitude = 91.0\n"},
        {"bytes that are not UTF-8", "window_title = \"\xFF\"\n"},
        {"a file cut short", full.substr(0, full.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path path = dir.write("config.toml", c.old_bytes);
        // The full text is needed for the last row, where half of it is recognised as cut only
        // against this copy. It must also outlast every save here, since none of the old files
        // loads.
        dir.write("config.toml.last-good", full);
        // An earlier copy gives way to the latest file that did not load.
        dir.write("config.toml.did-not-load", "window_title = \"an earlier one\"\n");
        AppConfig config;
        config.window_title = "Saved";
        testing::LogCapture capture;
        auto saved = save_config(config, path);
        ASSERT_TRUE(saved) << saved.error().text();
        EXPECT_EQ(saved->kept_unloaded, did_not_load_path(path));
        EXPECT_EQ(read_file(did_not_load_path(path)), c.old_bytes);
        EXPECT_EQ(mode_of(did_not_load_path(path)), 0600u);
        EXPECT_FALSE(fs::exists(dir / ".config.toml.did-not-load.tmp"));
        EXPECT_EQ(read_file(last_good_path(path)), full);
        // Loading again shows that keeping the old file did not stop the save: the new settings
        // are in force and the broken text lives on only in the kept copy.
        EXPECT_EQ(load_config(path)->window_title, "Saved");
        const auto warned = events_at(capture, log::Level::warn);
        ASSERT_EQ(warned.size(), 1u);
        EXPECT_EQ(warned[0].message, "configuration " + path.string() + " did not load; kept it as " +
                                         did_not_load_path(path).string() + " before the save replaced it");
    }
}

TEST(ConfigFile, a_save_over_a_file_that_loads_or_no_file_keeps_nothing_apart) {
    TempDir dir;
    const fs::path loads = dir.write("config.toml", valid_text);
    const fs::path missing = dir / "new.toml";
    // The first path has an old file that loads, the second has no old file at all. Neither leaves
    // anything to set aside, and the last check shows that the first one's text went to the
    // last-good copy instead.
    for (const fs::path& path : {loads, missing}) {
        SCOPED_TRACE(path);
        auto saved = save_config(AppConfig{}, path);
        ASSERT_TRUE(saved) << saved.error().text();
        EXPECT_FALSE(saved->kept_unloaded);
        EXPECT_FALSE(fs::exists(did_not_load_path(path)));
    }
    EXPECT_EQ(read_file(last_good_path(loads)), valid_text);
}

// A blank file holds nothing of the owner's: a save over it keeps nothing, and the copy kept of an
// earlier file that did not load stays as it was.
TEST(ConfigFile, a_save_over_a_blank_file_leaves_the_kept_copy_alone) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", "\n \n");
    // With settings in the copy, the blank file counts as cut short and does not load. The save
    // must still not set it aside, or its empty lines would overwrite the earlier edit kept below.
    dir.write("config.toml.last-good", saved_text());
    const std::string earlier = "window_title = \"an earlier one\"\n[ui]\ntheme = \"paper-light\"\n";
    dir.write("config.toml.did-not-load", earlier);
    auto saved = save_config(AppConfig{}, path);
    ASSERT_TRUE(saved) << saved.error().text();
    EXPECT_FALSE(saved->kept_unloaded);
    EXPECT_EQ(read_file(did_not_load_path(path)), earlier);
}

TEST(ConfigFile, a_file_that_did_not_load_and_cannot_be_kept_is_not_replaced) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", "window_title = \n");
    dir.write("config.toml.did-not-load/keep", "a folder where the copy should be makes its rename fail");
    // Keeping the old file comes before replacing it, and a failure there ends the save. In the
    // other order the owner's only text would already be gone when the rename failed.
    auto saved = save_config(AppConfig{}, path);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().text(), "cannot keep " + path.string() + ", which did not load, as " +
                                        did_not_load_path(path).string() + ": Is a directory");
    EXPECT_EQ(read_file(path), "window_title = \n");
}

TEST(ConfigFile, failed_save_steps_name_the_file_and_the_cause) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", valid_text);
    // The child folder makes the temporary name impossible to clear with a plain remove, which
    // works only on files and empty folders. The write therefore fails, and the settings file must
    // be left as it was.
    fs::create_directories(config_temp_path(path) / "inside");
    auto saved = save_config(AppConfig{}, path);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().text(),
              "cannot write the temporary file " + config_temp_path(path).string() + ": Is a directory");
    EXPECT_EQ(read_file(path), valid_text);
}

TEST(ConfigFile, invalid_configuration_without_a_copy_lists_every_message) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", "[location]\nlatitude = 91.0\nlongitude = 181.0\n");
    auto config = load_config(path);
    ASSERT_FALSE(config);
    EXPECT_EQ(config.error().text(),
              "configuration validation failed:\nLatitude must be between -90 and 90.\n"
              "Longitude must be between -180 and 180.");
    // Only a file that loads may become the copy; this one parses but fails validation, so no copy
    // appears.
    EXPECT_FALSE(fs::exists(last_good_path(path)));
}

TEST(ConfigFile, broken_copy_gives_the_first_error) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", "[location]\nlatitude = 91.0\n");
    dir.write("config.toml.last-good", "[location]\nlongitude = 181.0\n");
    auto config = load_config(path);
    ASSERT_FALSE(config);
    // The file is wrong in its latitude and the copy in its longitude, so the message shows which
    // error is reported: the file's own, the one its owner can act on.
    EXPECT_EQ(config.error().text(), "configuration validation failed:\nLatitude must be between -90 and 90.");
}

TEST(ConfigFile, credential_never_reaches_the_log_or_the_error) {
    const std::string secret = "tok-3f9a-SECRET";
    // Error texts quote the line they complain about, and in each of these that line also holds
    // the credential, so the quote has to be masked.
    const std::string cases[] = {
        // A syntax fault on the credential's own line.
        "[remote_management]\nboard_token = \"" + secret + "\" x\n",
        // The section's array form on one line, faulty after the credential.
        "remote_management = [true, \"https://merovan.example\", \"Main\", \"b1\", \"" + secret + "\", 0, 30, 300]\n",
        // A credential in a multi-line string whose last line also holds the faulty value.
        "remote_management = { board_token = \"\"\"\n" + secret + "\"\"\", poll_seconds = -1 }\n",
        // A byte that is not UTF-8 inside the credential, and one after it on its line.
        "[remote_management]\nboard_token = \"" + secret + "\xE9\"\n",
        "[remote_management]\nboard_token = \"" + secret + "\" # caf\xE9\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        TempDir dir;
        const fs::path path = dir.write("config.toml", text);
        dir.write("config.toml.last-good", valid_text);
        testing::LogCapture capture;
        // The good copy makes this load succeed, so the error text reaches only the log. Removing
        // the copy further down makes the same text come back as the returned error, which covers
        // the second way out.
        ASSERT_TRUE(load_config(path));
        const auto logged = errors(capture);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].message.find(secret), std::string::npos) << logged[0].message;

        fs::remove(last_good_path(path));
        auto failed = load_config(path);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().text().find(secret), std::string::npos) << failed.error().text();
    }
}

TEST(ConfigFile, masked_credential_keeps_the_fault_marked) {
    TempDir dir;
    // The mask is as wide as "tok", so the carets still stand under 300, at column 83. The value
    // is refused because a u8 ends at 255.
    const fs::path path =
        dir.write("config.toml",
                  "remote_management = [true, \"https://merovan.example\", \"Main\", \"b1\", \"tok\", 0, 30, 300]\n");
    auto failed = load_config(path);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().text(),
              "TOML parse error at line 1, column 83\n"
              "  |\n"
              "1 | remote_management = [true, \"https://merovan.example\", \"Main\", \"b1\", \"***\", 0, 30, 300]\n"
              "  |                                                                                   ^^^\n"
              "invalid value: integer `300`, expected u8\n");
}

TEST(ConfigFile, save_then_load_gives_the_same_configuration) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config;
    config.onboarding_completed = true;
    config.window_title = "Beis Midrash";
    config.remote_management.board_token = "secret";
    ASSERT_TRUE(save_config(config, path));
    EXPECT_FALSE(fs::exists(last_good_path(path)));  // nothing to keep on the first save
    EXPECT_FALSE(fs::exists(config_temp_path(path)));
    EXPECT_EQ(mode_of(path), 0600u);
    EXPECT_EQ(read_file(path), *config_to_toml(config));
    auto back = load_config(path);
    ASSERT_TRUE(back) << back.error().text();
    EXPECT_EQ(*back, config);
    // An unset time zone has to come back unset, not as an empty name or as the zone of the
    // machine.
    EXPECT_FALSE(back->timezone.has_value());
}

TEST(ConfigFile, save_keeps_the_old_file_as_the_last_good_copy) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", valid_text);
    ::chmod(path.c_str(), 0644);
    AppConfig config;
    config.window_title = "New";
    ASSERT_TRUE(save_config(config, path));
    EXPECT_EQ(read_file(last_good_path(path)), valid_text);
    EXPECT_EQ(mode_of(last_good_path(path)), 0600u);
    // The old file was readable by everyone, yet both files end up owner-only: the mode is set by
    // the save and not inherited, because either text may hold the credential.
    EXPECT_EQ(mode_of(path), 0600u);
    EXPECT_EQ(load_config(path)->window_title, "New");
}

TEST(ConfigFile, broken_old_file_never_replaces_a_good_copy) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", "window_title = \n");
    dir.write("config.toml.last-good", other_valid_text);
    ASSERT_TRUE(save_config(AppConfig{}, path));
    // The old text does not parse, so it must not take the place of a copy that does, or the next
    // broken file would have nothing to fall back on.
    EXPECT_EQ(read_file(last_good_path(path)), other_valid_text);
}

TEST(ConfigFile, invalid_configuration_is_not_saved) {
    TempDir dir;
    const fs::path path = dir.write("config.toml", valid_text);
    AppConfig config;
    // Two settings are out of range so that the error has to list both messages and not stop at
    // the first.
    config.location.latitude = 100;
    config.zmanim.alos_minutes_before_sunrise = -1;
    auto saved = save_config(config, path);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().text(),
              "configuration is invalid:\nLatitude must be between -90 and 90.\nAlos offset must be between 0 and 300 "
              "minutes.");
    // Validation comes before any file is touched: the old text is unchanged, and neither a copy
    // nor a temporary file has appeared.
    EXPECT_EQ(read_file(path), valid_text);
    EXPECT_FALSE(fs::exists(last_good_path(path)));
    EXPECT_FALSE(fs::exists(config_temp_path(path)));
}

TEST(ConfigFile, failed_rename_leaves_the_old_file_and_the_new_text_behind) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    dir.write("config.toml/keep", "a folder where the file should be makes the rename fail");
    dir.write("config.toml.last-good", other_valid_text);
    // The temporary file can be written here, so the save gets as far as its final rename, which
    // cannot put a file over a folder.
    auto saved = save_config(AppConfig{}, path);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().text(),
              "cannot replace " + path.string() + " with " + config_temp_path(path).string() + ": Is a directory");
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(read_file(last_good_path(path)), other_valid_text);
    // The complete new text stays under the temporary name, already owner-only, so the settings
    // are not lost although the save failed.
    EXPECT_EQ(read_file(config_temp_path(path)), *config_to_toml(AppConfig{}));
    EXPECT_EQ(mode_of(config_temp_path(path)), 0600u);
}

TEST(ConfigFile, leftover_temporary_file_is_replaced_never_followed) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    dir.write("victim", "untouched");
    // Opening the temporary name for writing through this link would overwrite the victim, so the
    // save has to remove the link itself and create a fresh file.
    fs::create_symlink(dir / "victim", config_temp_path(path));
    ASSERT_TRUE(save_config(AppConfig{}, path));
    // fs::exists follows links and the victim is still there, so a false result means that the
    // link itself is gone.
    EXPECT_FALSE(fs::exists(config_temp_path(path)));
    EXPECT_EQ(read_file(dir / "victim"), "untouched");
    EXPECT_EQ(read_file(path), *config_to_toml(AppConfig{}));
}

}  // namespace
}  // namespace merovan
