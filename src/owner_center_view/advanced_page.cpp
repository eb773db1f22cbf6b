// The Advanced page: fifteen collapsing sections one under the other, no heading. Each section
// remembers whether the owner opened it under its title; a section changes the working copy only
// while it is open and drawn. The sections that no routine page shares are drawn here; the others
// are the routine pages' own section bodies.

#include "owner_center/advanced_page_model.hpp"
#include "owner_center/shiurim_weekly_model.hpp"
#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_fields.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <string>

namespace merovan {
namespace {

using SectionBody = void (*)(const OwnerUi&, OwnerCenterState&, OwnerPageContext&);

// The table pairs each label with a pointer into the working copy, so the one loop below edits all
// the settings in place. A further row needs only a label and a field of the same integer type.
void zmanim(const OwnerUi&, OwnerCenterState& state, OwnerPageContext&) {
    ZmanimConfig& z = state.working.zmanim;
    const std::pair<const char*, std::int64_t*> rows[] = {
        {"Alos (minutes before sunrise):", &z.alos_minutes_before_sunrise},
        {"Tefillin (minutes before sunrise):", &z.tefillin_minutes_before_sunrise},
        {"Tzeis (minutes after sunset):", &z.tzeis_minutes_after_sunset},
        {"Motzaei Shabbos (minutes after sunset):", &z.motzaei_shabbat_minutes_after_sunset},
    };
    for (const auto& [label, minutes] : rows) {
        // Every row's field has the id "##minutes", so the label is pushed as an id scope to tell
        // them apart. Two rows with the same label would share one field identity.
        ImGui::PushID(label);
        row_label(label);
        // Both limits are empty, so this call sets no range for the minutes. The null format
        // leaves the choice of number format to number_field.
        number_field("##minutes", *minutes, 0.25F, std::optional<std::int64_t>(), std::optional<std::int64_t>(),
                     nullptr, 120.0F);
        ImGui::PopID();
    }
}

void alerts(const OwnerUi&, OwnerCenterState& state, OwnerPageContext&) {
    AlertsConfig& a = state.working.alerts;
    // Runs before the controls below read the settings, so whatever it changes is already what
    // they show in this frame.
    update_advanced_alerts_on_show(a);
    ImGui::Checkbox("Sof Zman Krias Shema alert", &a.sof_zman_ksh_enabled);
    row_label("Lead seconds:");
    number_field("##lead", a.sof_zman_ksh_lead_seconds, 0.25F, std::optional<std::uint64_t>(),
                 std::optional<std::uint64_t>(), nullptr, 120.0F);
    row_label("Flash Hz:");
    number_field("##flash", a.sof_zman_ksh_flash_hz, 1.0F, std::optional<float>(), std::optional<float>(), "%.2f",
                 120.0F);
    ImGui::Checkbox("Sound enabled", &a.sof_zman_ksh_sound_enabled);
    row_label("Sound seconds:");
    // Unlike the lead seconds and the flash rate, which are passed without limits, this field has
    // a range from 0 to sound_seconds_max.
    number_field("##sound", a.sof_zman_ksh_sound_seconds, 0.25F, std::optional<std::uint64_t>(0),
                 std::optional(sound_seconds_max), nullptr, 120.0F);
    owner_label("Note: browsers may require a tap/click before sound can play.");
}

void experimental(const OwnerUi&, OwnerCenterState& state, OwnerPageContext&) {
    ExperimentalConfig& e = state.working.experimental;
    owner_label(
        "These features are experimental. On Ubuntu/native builds, inline panel video requires ffmpeg (and "
        "yt-dlp for YouTube links).");
    ImGui::Checkbox("Embed a live stream in a panel", &e.web_embed_enabled);
    // Placed after the checkbox and before the combos: it sees a tick made in this frame, and the
    // controls below see what it leaves behind.
    update_advanced_experimental_on_show(e);
    // The combo edits a copy, so when a choice is made e.web_embed_preset still holds the old
    // preset and pick_web_embed_preset alone carries out the change. Handing the combo the setting
    // itself would lose that old value before the function runs.
    WebEmbedPreset picked = e.web_embed_preset;
    if (enum_combo("##web_embed_preset", picked, all_web_embed_presets, web_embed_preset_entry, 260.0F,
                   web_embed_preset_face(e.web_embed_preset)))
        pick_web_embed_preset(e, picked);
    row_label("Embed URL:");
    // The preset is brought up to date only when the field returns true, and before the kind combo
    // below is drawn, so that combo shows the settings as they stand after the edit.
    if (text_field("##web_embed_url", e.web_embed_url, 420.0F)) update_web_embed_preset(e);
    enum_combo("##web_embed_kind", e.web_embed_kind, all_web_embed_kinds, web_embed_kind_entry, 320.0F,
               web_embed_kind_face(e.web_embed_kind));
    ImGui::Checkbox("Autoplay (best-effort)", &e.web_embed_autoplay);
    ImGui::SameLine();
    ImGui::Checkbox("Muted (recommended)", &e.web_embed_muted);
    enum_combo("##web_embed_replace", e.web_embed_replace, all_web_embed_replace_panels, web_embed_replace_label,
               320.0F);
    vertical_space(8.0F);
    owner_label("Native inline video caps (Ubuntu/Linux):");
    row_label("FPS:");
    // The limits must have the field's own number type, which is why they are written 1U and 30U
    // here and with a spelled-out type further down, where a plain literal would be deduced as
    // int.
    number_field("##fps", e.native_inline_fps, 0.25F, std::optional(1U), std::optional(30U), nullptr, 80.0F);
    ImGui::SameLine();
    row_label("Max width:");
    number_field("##max_width", e.native_inline_max_width, 0.25F, std::optional(320U), std::optional(1920U), nullptr,
                 100.0F);
    row_label("JPEG quality (q:v):");
    // On ffmpeg's q:v scale a smaller number means better pictures and more data, so 2 is the
    // finest setting offered here and 31 the coarsest.
    number_field("##jpeg_quality", e.native_inline_jpeg_quality, 0.25F, std::optional<std::uint8_t>(2),
                 std::optional<std::uint8_t>(31), nullptr, 80.0F);
    ImGui::SameLine();
    row_label("Queue:");
    number_field("##queue", e.native_inline_queue, 0.25F, std::optional<std::size_t>(1), std::optional<std::size_t>(8),
                 nullptr, 80.0F);
    row_label("Repaint ms:");
    // The range runs from 16 ms, about 62 repaints a second (1000 / 16 = 62.5), to 500 ms, which
    // is 2 a second.
    number_field("##repaint", e.native_inline_repaint_ms, 0.25F, std::optional<std::uint64_t>(16),
                 std::optional<std::uint64_t>(500), nullptr, 100.0F);
    owner_label("Note: Linux ARM applies additional safety clamps to reduce long-run memory pressure.");
    owner_label("Tip: if audio doesn't play in a browser, tap/click once to allow audio.");
}

// The label stands on its own line and the field gets a separate id, so the wording can change
// without changing the field's identity. The rows argument sets the height of the box.
void labelled_multiline(const char* label, const char* id, std::string& text, float rows) {
    owner_label(label);
    multiline_field(id, text, rows);
}

void content(const OwnerUi&, OwnerCenterState& state, OwnerPageContext&) {
    ContentConfig& c = state.working.content;
    owner_label("Bottom status is auto-generated. Use this field for extra notes.");
    row_label("Bottom extra:");
    text_field("##bottom_extra", c.bottom_status_he, 420.0F);
    vertical_space(6.0F);
    owner_label("Mitpalelim (Yahrzeits): edited weekly; shown in two columns.");
    // Must come before the table: the two columns take entries 0 and 1 directly, without checking
    // the size themselves.
    fit_names_boxes(c.mispalelim_he);
    // EndTable may be called only when BeginTable returned true, so it stays inside this block.
    // The stretch flag gives both columns the same width.
    if (ImGui::BeginTable("mispalelim", 2, ImGuiTableFlags_SizingStretchSame)) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        labelled_multiline("Left column", "##left", c.mispalelim_he[0], 7.0F);
        ImGui::TableNextColumn();
        labelled_multiline("Right column", "##right", c.mispalelim_he[1], 7.0F);
        ImGui::EndTable();
    }
    vertical_space(6.0F);
    labelled_multiline("Shiurei Limud (Hebrew):", "##shiurei_limud", c.shiurei_limud_he, 6.0F);
    vertical_space(6.0F);
    ImGui::Checkbox("Show Jewish History (left panel)", &c.show_jewish_history_panel);
    labelled_multiline("Jewish History (Hebrew):", "##jewish_history", c.jewish_history_he, 5.0F);
    vertical_space(6.0F);
    ImGui::Checkbox("Show Daily Thought panel", &c.show_daily_thought_panel);
    labelled_multiline("Daily Thought (Hebrew):", "##daily_thought", c.daily_thought_he, 5.0F);
    vertical_space(6.0F);
    ImGui::Checkbox("Show Laws and Customs panel", &c.show_laws_and_customs_panel);
    labelled_multiline("Laws and Customs (Hebrew):", "##laws_and_customs", c.laws_and_customs_he, 5.0F);
    vertical_space(6.0F);
    labelled_multiline("Hayom Yom (Hebrew):", "##hayom_yom_he", c.hayom_yom_he, 5.0F);
    vertical_space(6.0F);
    labelled_multiline("Hayom Yom (English):", "##hayom_yom_en", c.hayom_yom_en, 5.0F);
}

void overrides(const OwnerUi&, OwnerCenterState& state, OwnerPageContext&) {
    OverridesConfig& o = state.working.overrides;
    // The directory field below is drawn whether or not this is ticked, so a path can be entered
    // before the overrides are turned on.
    ImGui::Checkbox("Enable per-day overrides (dir/YYYY-MM-DD.toml)", &o.enabled);
    row_label("Overrides dir:");
    text_field("##dir", o.dir, 360.0F);
}

void datasets(const OwnerUi&, OwnerCenterState& state, OwnerPageContext&) {
    DatasetsConfig& d = state.working.datasets;
    owner_label("Use this to deploy content locally (no runtime scraping).");
    ImGui::Checkbox("Enable Hayom Yom dataset (dir/YYYY-MM-DD.toml)", &d.hayom_yom_enabled);
    row_label("Hayom Yom dir:");
    text_field("##hayom_yom_dir", d.hayom_yom_dir, 360.0F);
    owner_label("Each file may include: hayom_yom_he = \"...\" and/or hayom_yom_en = \"...\".");
    vertical_space(6.0F);
    // Each dataset has its own switch and directory, and neither depends on the other being on.
    ImGui::Checkbox("Enable raw day HTML cache (dir/YYYY-MM-DD.html) for rich formatting", &d.day_raw_enabled);
    row_label("Raw day HTML dir:");
    text_field("##day_raw_dir", d.day_raw_dir, 360.0F);
}

void other(const OwnerUi&, OwnerCenterState& state, OwnerPageContext&) {
    ImGui::Checkbox("Fullscreen", &state.working.fullscreen);
    ImGui::Checkbox("Use sample data (debug)", &state.working.sample_mode);
    owner_label("External display routing is controlled by the operating system.");
    row_label("Ticker:");
    text_field("##ticker", state.working.ticker_text, 420.0F);
}

// From here on the functions fit section bodies defined elsewhere to the SectionBody signature,
// each handing on just the arguments its section takes.
void backup(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) { backup_transfer_section(ui, state); }
void testing(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    testing_section(ui, state, context);
}
// advanced_page also compares against this function's address to find the section to mark, so the
// location entry in bodies must stay this very function.
void location(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    advanced_location_section(ui, state, context.marked_fields);
}
void tefillos(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    fixed_times_editor(ui, state.working.services);
}
void classes(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    advanced_classes_section(ui, state.working.classes.items);
}
void ui_section(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) { advanced_ui_section(ui, state); }
void weather(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    advanced_weather_section(ui, state.working.weather);
}
void branding(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) { advanced_branding_section(ui, state); }

// The bodies in the order of advanced_sections.
constexpr std::array<SectionBody, advanced_sections.size()> bodies = {
    backup,       testing, location,  zmanim,   tefillos, classes,  ui_section, alerts,
    experimental, content, overrides, datasets, weather,  branding, other,
};

}  // namespace

// The same index picks the title from advanced_sections and the function from bodies, so index 2
// must be the location section in both. Reordering one list alone would draw a body under the
// wrong title, and a title added without a body would leave a null pointer to be called when that
// section is opened.
void advanced_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    for (std::size_t i = 0; i < advanced_sections.size(); ++i) {
        const AdvancedSectionText& section = advanced_sections[i];
        // Leaves a gap between the first section and all those after it.
        if (i == 1) vertical_space(8.0F);
        bool open = false;
        {
            // The mark lives only as long as these braces, so it covers the header and not the
            // section's body. That is why open is declared outside them.
            AlertMark mark(bodies[i] == location && marks_location(context.marked_fields));
            open = owner_collapsing_header(section.title, section.open_at_first);
        }
        // Leaves before PushID and Indent, so a closed section has nothing to undo and the pairs
        // below stay balanced.
        if (!open) continue;
        const std::string title(section.title);
        // The title scopes the ids, so two sections may use the same field id without clashing.
        // Changing a title therefore also changes the identity of every field under it.
        ImGui::PushID(title.c_str());
        ImGui::Indent();
        bodies[i](ui, state, context);
        ImGui::Unindent();
        ImGui::PopID();
    }
}

}  // namespace merovan
