// The Remote page: the display's name and service, pairing with an owner device, and the
// connection a pairing made. Pairing runs on its worker; the window takes its answer each frame
// (worker_polling) and nothing is saved before SAVE & APPLY. The board's credential is never drawn.

#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_fields.hpp"
#include "owner_center_view/owner_widgets.hpp"
#include "remote/remote_page_model.hpp"

#include <string>

namespace merovan {
namespace {

// An entry is marked as chosen when its text equals the text for `stored`, not when the numbers
// match, so the marked entry agrees with the face of the closed box.
void protocol_combo(std::uint8_t& stored) {
    TextColour ink(OwnerColour::ink);
    ImGui::SetNextItemWidth(300.0F);
    const std::string face(remote_protocol_text(stored));
    if (!ImGui::BeginCombo("##protocol", face.c_str())) return;
    for (const RemoteProtocolChoice& choice : remote_protocol_choices) {
        ImGui::PushID(choice.value);
        const std::string text(choice.text);
        if (combo_entry(text.c_str(), remote_protocol_text(stored) == choice.text)) stored = choice.value;
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

void remote_display_section(RemoteManagementConfig& remote) {
    // Done before the number field is drawn, on each frame the section shows, so that the field
    // starts from a value inside its limits even when the configuration held another.
    clamp_remote_poll_seconds(remote);
    WrapRow row(available_right());
    row.next(labelled_width("Display name:", 280.0F));
    row_label("Display name:");
    text_field("##display_name", remote.display_name, 280.0F);
    row.next(labelled_width("Companion service:", 360.0F));
    row_label("Companion service:");
    text_field("##service_url", remote.service_url, 360.0F);
    // The width asked for covers the label, the field and the unit after it, so that "seconds"
    // stays on the same line as its number.
    row.next(labelled_width("Check for changes every", 120.0F) + labelled_width("seconds", 0.0F));
    row_label("Check for changes every");
    number_field("##poll_seconds", remote.poll_seconds, 0.25F, std::optional(remote_poll_min_seconds),
                 std::optional(remote_poll_max_seconds), "%llu", 120.0F);
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("seconds");
    row.next(labelled_width("Remote protocol:", 300.0F));
    row_label("Remote protocol:");
    protocol_combo(remote.protocol_version);
}

void remote_pairing_section(const OwnerUi& ui, OwnerCenterState& state) {
    // The card is worked out before the button is drawn, so the button's text and enabled state
    // are those from before a press in this frame; the next frame computes them again.
    const PairingCard card =
        compute_pairing_card(state.working.remote_management, state.pairing.busy(), state.pairing.message);
    for (std::size_t i = 0; i < card.status_lines.size(); ++i) {
        owner_label(card.status_lines[i], i == 0 && card.has_credentials ? OwnerColour::green : OwnerColour::cream);
    }
    vertical_space(8.0F);
    owner_label("Starting pairing replaces any previous owner connection. The code is valid for ten minutes.");
    if (owner_button(ui, card.button_text, ButtonLook::primary, ImVec2(0, 0), card.button_enabled)) {
        // The request carries the whole copy being edited, its time-zone text included.
        AppConfig request = state.working;
        // The zone is edited as text apart from `working`, so it is read into the copy here;
        // without this the request would carry the zone `working` holds.
        request.timezone = timezone_from_text(state.timezone_text);
        // The address inside `request` is the one being edited, which may differ from the saved
        // one passed beside it.
        state.pairing.receiver = press_start_pairing(request, state.saved.remote_management.service_url,
                                                     state.pairing.message, state.pairing.transport);
    }
    if (card.message) {
        vertical_space(10.0F);
        TextSize size(ui, 20.0F, true);
        owner_label(*card.message, OwnerColour::gold);
    }
    vertical_space(8.0F);
    owner_label(card.companion_line);
}

void remote_connection_section(const OwnerUi& ui, OwnerCenterState& state) {
    // The checkbox and the removal both act on the working copy, not on `state.saved`.
    RemoteManagementConfig& remote = state.working.remote_management;
    ImGui::Checkbox("Receive settings from the paired Vuder Urezerera", &remote.enabled);
    owner_label(last_applied_revision_line(remote));
    if (owner_button(ui, "REMOVE REMOTE CONNECTION", ButtonLook::plain))
        remove_remote_connection(remote, state.pairing.message);
}

}  // namespace

// Whether the connection card shows is decided after the first two sections have run, so it
// follows any edit they made in this frame.
void remote_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    page_heading(ui, remote_page_heading, remote_page_subtitle);
    section_card(ui, "This display", [&] { remote_display_section(state.working.remote_management); });
    section_card(ui, "Pair an owner device", [&] { remote_pairing_section(ui, state); });
    if (shows_connection_card(state.working.remote_management))
        section_card(ui, "Connection", [&] { remote_connection_section(ui, state); });
}

}  // namespace merovan
