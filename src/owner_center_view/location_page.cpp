// The Location and weather page (also the guided setup's location step) and the Advanced
// "Location" and "Weather (NWS)" sections. The ZIP lookup runs on its worker; the window takes its
// answer without waiting.

#include "owner_center/location_page_model.hpp"
#include "owner_center/place_zone_check.hpp"
#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_fields.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace merovan {
namespace {

void zip_lookup_row(const OwnerUi& ui, OwnerCenterState& state) {
    WrapRow row(available_right());
    row.next(120.0F);
    text_field("##zip", state.working.location.zip_code, 120.0F, "11213");
    // One identity for both labels: the keyboard's focus stays on the button while it looks up.
    const std::string label = std::string(find_location_label(state.zip_lookup.busy())) + "###find_location";
    row.next(owner_button_size(ui, label, ButtonLook::plain).x);
    if (owner_button(ui, label, ButtonLook::plain, ImVec2(0, 0), !state.zip_lookup.busy()))
        request_zip_lookup(state, ZipEntry::page);
}

// The warning that the zone is far from the place's sun time, in a room as tall as the longest
// warning whether it shows or not: typing a zone or a longitude in the section below makes it come
// and go, and that section stays where the owner sees it.
void zone_warning(const std::optional<std::string>& warning) {
    ImGui::PushTextWrapPos(0.0F);
    const std::string widest = widest_zone_warning();
    const float width = ImGui::CalcWrapWidthForPos(ImGui::GetCursorScreenPos(), 0.0F);
    const float room = ImGui::CalcTextSize(widest.c_str(), nullptr, false, width).y;
    const float top = ImGui::GetCursorPosY();
    if (warning) owner_label(*warning, OwnerColour::alert);
    // What the room holds below the warning (all of it without one); the spacing after it is the
    // toolkit's, as after the warning.
    const float rest = top + room - ImGui::GetCursorPosY();
    if (rest > 0.0F) ImGui::Dummy(ImVec2(0.0F, rest));
    ImGui::PopTextWrapPos();
}

void location_card_body(const OwnerUi& ui, OwnerCenterState& state, Instant now) {
    owner_label("US ZIP code");
    zip_lookup_row(ui, state);
    if (state.zip_lookup.message) owner_label(*state.zip_lookup.message);
    vertical_space(8.0F);
    owner_label("Location shown on the board");
    text_field("##location_name", state.working.location.name, 360.0F);
    ImGui::Checkbox("Use Israel calendar rules", &state.working.location.israel);
    // The zone every time on the board is shown in, seen while the section that sets it is closed.
    const ZoneInUse zone = compute_zone_in_use(timezone_from_text(state.timezone_text));
    owner_label(zone.text);
    zone_warning(compute_zone_warning(zone.zone, state.working.location.longitude, now));
}

void weather_card_body(const OwnerUi& ui, WeatherConfig& weather) {
    (void)ui;
    ImGui::Checkbox("Show weather in the ticker", &weather.enabled);
    if (!weather.enabled) return;
    update_weather_card_on_show(weather);
    WrapRow row(available_right());
    row.next(260.0F);
    row_label("Refresh every");
    number_field("##refresh", weather.refresh_minutes, 0.25F, std::optional(page_refresh_min),
                 std::optional(refresh_max), "%llu minutes", 140.0F);
    row.next(260.0F);
    row_label("Forecast length");
    number_field("##periods", weather.max_periods, 0.25F, std::optional(periods_min), std::optional(periods_max),
                 "%llu periods", 130.0F);
    if (weather_needs_contact(weather))
        owner_label("Weather requires operator contact information in Advanced settings.", OwnerColour::alert);
}

}  // namespace

void location_weather_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    page_heading(ui, "Location and weather",
                 "A correct location controls zmanim, candle lighting, Shabbos ending, and the forecast.");
    section_card(ui, "Find your location", [&] { location_card_body(ui, state, context.now); });
    section_card(ui, "Weather", [&] { weather_card_body(ui, state.working.weather); });
    bool open = false;
    {
        // Marked also while closed, so that a wrong field inside is found.
        AlertMark mark(marks_location(context.marked_fields));
        open = owner_collapsing_header("Precise coordinates and timezone", false);
    }
    if (open) coordinates_grid(ui, state.working.location, state.timezone_text, context.marked_fields);
}

bool marks_location(std::span<const ConfigField> marked) {
    return std::ranges::any_of(marked, [](ConfigField field) {
        return field == ConfigField::latitude || field == ConfigField::longitude || field == ConfigField::elevation ||
               field == ConfigField::timezone;
    });
}

void advanced_location_section(const OwnerUi& ui, OwnerCenterState& state, std::span<const ConfigField> marked) {
    LocationConfig& location = state.working.location;
    update_advanced_location_on_show(location);
    // The label of a marked field in the alert colour; its field is framed while the mark lives.
    const auto label = [&](std::string_view text, ConfigField field) {
        const bool on = is_marked(marked, field);
        row_label(text, on ? OwnerColour::alert : OwnerColour::cream);
        return on;
    };
    row_label("ZIP (US):");
    text_field("##zip", location.zip_code);
    ImGui::SameLine();
    if (owner_button(ui, "Lookup", ButtonLook::plain, ImVec2(0, 0), !state.zip_lookup.busy()))
        request_zip_lookup(state, ZipEntry::advanced);
    if (state.zip_lookup.message) owner_label(*state.zip_lookup.message);
    vertical_space(6.0F);
    row_label("Name:");
    text_field("##name", location.name);
    {
        AlertMark mark(label("Latitude:", ConfigField::latitude));
        number_field("##latitude", location.latitude, 0.0001F, std::optional(-90.0), std::optional(90.0), "%.4f");
    }
    {
        AlertMark mark(label("Longitude:", ConfigField::longitude));
        number_field("##longitude", location.longitude, 0.0001F, std::optional(-180.0), std::optional(180.0), "%.4f");
    }
    {
        AlertMark mark(label("Elevation (m):", ConfigField::elevation));
        number_field("##elevation", location.elevation_meters, 1.0F, std::optional(-500.0), std::optional(9000.0),
                     "%.1f");
    }
    vertical_space(6.0F);
    {
        AlertMark mark(label("Timezone (IANA):", ConfigField::timezone));
        text_field("##timezone", state.timezone_text);
    }
    ImGui::Checkbox("Use Israel rules", &location.israel);
}

void advanced_weather_section(const OwnerUi& ui, WeatherConfig& weather) {
    (void)ui;
    update_advanced_weather_on_show(weather);
    ImGui::Checkbox("Enable weather ticker", &weather.enabled);
    row_label("Refresh (minutes):");
    number_field("##refresh", weather.refresh_minutes, 0.25F, std::optional(advanced_refresh_min),
                 std::optional(refresh_max));
    row_label("User-Agent:");
    text_field("##user_agent", weather.user_agent, 420.0F);
    owner_label("Tip: NWS may reject generic User-Agent strings. Include an email or phone number.");
    row_label("Forecast periods:");
    number_field("##periods", weather.max_periods, 0.25F, std::optional(periods_min), std::optional(periods_max));
}

}  // namespace merovan
