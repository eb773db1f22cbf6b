#pragma once
// The shared widgets every Owner Center page and the guided setup are built from, so that every
// page has the same look: the page heading band, section cards, buttons of the window's looks, the
// 12-hour time picker, the Remove and Browse... buttons, plain text and number fields, the
// coordinates grid and two-column summary grids. Each widget that holds a value pushes its own
// identity, so rows that repeat a label (two "Remove" buttons) stay apart.

#include "config/app_config.hpp"
#include "config/config_validation.hpp"
#include "owner_center/file_dialog.hpp"
#include "owner_center/home_page_model.hpp"
#include "owner_center_view/owner_style.hpp"

#include <imgui.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace merovan {

/// The looks of the Owner Center's buttons.
enum class ButtonLook {
    plain,        // the style's colours: ink text on stone
    primary,      // bold ink on gold, cream border (SAVE & APPLY, NEXT, FINISH)
    secondary,    // cream on umber (CLOSE WITHOUT SAVING, RESET CHANGES, BACK, SET UP LATER)
    nav_current,  // bold ink on cream, rule border: the page shown
    nav_other,    // bold cream on ink, umber border
    card,         // cream on ink, rule border, 15 points: the Home page's cards
};

/// A button of the given look, at least `min_size`; a disabled one is dimmed and never clicked.
/// `label` may carry an identity after "##". True on a click.
bool owner_button(const OwnerUi& ui, std::string_view label, ButtonLook look, ImVec2 min_size = ImVec2(0, 0),
                  bool enabled = true);

/// The size owner_button will take for this label and look.
ImVec2 owner_button_size(const OwnerUi& ui, std::string_view label, ButtonLook look, ImVec2 min_size = ImVec2(0, 0));

/// A wrapped label in a colour.
void owner_label(std::string_view text, OwnerColour colour = OwnerColour::cream);

/// The tooltip of the control drawn last, while it is hovered (or focused by keyboard): ink on the
/// stone fill of the window's pop-ups (the window's cream text would not read on it).
void owner_tooltip(std::string_view text);

/// The first element of every page: a cream band with the title (21 points, bold, ink) and the
/// subtitle (14 points, slate) below it.
void page_heading(const OwnerUi& ui, std::string_view title, std::string_view subtitle);

/// A dark card grouping a page's fields: a cream title band over an ink body, for the scope's
/// lifetime. It pushes the title as its identity.
class SectionCard {
public:
    SectionCard(const OwnerUi& ui, std::string_view title);
    ~SectionCard();
    SectionCard(const SectionCard&) = delete;
    SectionCard& operator=(const SectionCard&) = delete;

private:
    std::optional<Band> card_;
    std::optional<Band> body_;
};

/// A section card whose body is drawn by `body()`.
template <class Body>
void section_card(const OwnerUi& ui, std::string_view title, Body&& body) {
    SectionCard card(ui, title);
    body();
}

/// The time of day entry of every list of times: hour, minute and AM/PM pickers over a 24-hour
/// "HH:MM" text, or the text itself with "Use HH:MM until corrected" while it does not read (and
/// while the owner is typing in it). `id_salt` keeps several fields on one page apart.
void hhmm_field(const OwnerUi& ui, std::string_view id_salt, std::string& text);

/// The "Remove" button of a list row; the row pushes its own identity. True on a click.
bool remove_button(const OwnerUi& ui);

/// "Browse..." for a picture or font path. The dialog runs beside the board (which keeps drawing);
/// the chosen path comes back, once, in a later frame, to the button with the same `id`. While a
/// dialog is open every Browse... button is disabled; when no dialog could be shown, the button's
/// row shows why.
/// `label` names the button ("Choose image" on the Appearance page).
std::optional<std::string> browse_file_button(const OwnerUi& ui, FileDialogSlot& slot, std::string_view id,
                                              const FileFilter& filter, std::string_view label = "Browse\xE2\x80\xA6");

/// A single-line text field of the toolkit's width, ink text. True when edited.
bool owner_text_field(const OwnerUi& ui, std::string_view id, std::string& text);

/// A number field without bounds (dragging `speed` per point, or typing), ink text. True when edited.
bool owner_number_field(const OwnerUi& ui, std::string_view id, double& value, float speed);

/// While it lives, when `marked`: fields and section headers are framed in the alert colour, 2 points
/// wide (their labels take the colour from their callers). It marks what a configuration problem is
/// about.
class AlertMark {
public:
    explicit AlertMark(bool marked);
    ~AlertMark();
    AlertMark(const AlertMark&) = delete;
    AlertMark& operator=(const AlertMark&) = delete;

private:
    bool marked_;
};

/// Latitude, longitude, elevation and time-zone rows of a two-column grid; the rows of `marked`
/// fields are marked.
void coordinates_grid(const OwnerUi& ui, LocationConfig& location, std::string& timezone_text,
                      std::span<const ConfigField> marked);

/// A collapsing section with its title in ink on the widget fill; open when first shown when
/// `open_at_first` (the toolkit then remembers the owner's choice under the title). True while open.
bool owner_collapsing_header(std::string_view title, bool open_at_first);

/// A key of the guided setup's summary: bold, gold.
void summary_key_label(const OwnerUi& ui, std::string_view text);

/// A two-column grid of key and value labels with its own identity; keys bold (gold when
/// `gold_keys`, else cream), `row_gap` points between the rows.
void summary_grid(const OwnerUi& ui, std::string_view id, std::span<const SummaryRow> rows, float row_gap,
                  bool gold_keys);

}  // namespace merovan
