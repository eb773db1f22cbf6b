// The Donations page: the donation card, the five payment accounts with what each QR code will
// open, campaign tracking and the rotation. Every control writes into the working copy's
// `payments`. "Choose QR image..." opens the file dialog beside the board; the chosen file is read
// and checked on the import worker, whose answer the window takes each frame (worker_polling).

#include "config/payment_accounts.hpp"
#include "config/service_defaults.hpp"
#include "donations/donations_page_model.hpp"
#include "donations/qr_import.hpp"
#include "images/image_assets.hpp"
#include "owner_center/qr_import_record.hpp"
#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_fields.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace merovan {
namespace {

constexpr std::string_view choose_qr_label = "Choose QR image...";

void coloured_line(std::string_view text, const ImVec4& colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

// The text on one line of the width its texts wrap at, cut where it stops fitting and an ellipsis
// put there: a status line that wrapped (a long link as it is typed) would push the controls under
// it down.
void one_line(std::string_view text, const ImVec4& colour) {
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float width = window->DC.TextWrapPos >= 0.0F
                            ? ImGui::CalcWrapWidthForPos(window->DC.CursorPos, window->DC.TextWrapPos)
                            : ImGui::GetContentRegionAvail().x;
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::string shown(text);
    if (ImGui::CalcTextSize(begin, end).x > width) {
        constexpr std::string_view ellipsis = "\u2026";
        const float ellipsis_width = ImGui::CalcTextSize(ellipsis.data(), ellipsis.data() + ellipsis.size()).x;
        const char* fits = end;
        ImGui::GetFont()->CalcTextSizeA(ImGui::GetFontSize(), std::max(width - ellipsis_width, 0.0F), 0.0F, begin, end,
                                        &fits);
        shown.assign(begin, fits);
        shown += ellipsis;
    }
    ImGui::PushTextWrapPos(-1.0F);  // measured to fit: never wrapped
    coloured_line(shown, colour);
    ImGui::PopTextWrapPos();
}

// Framed collapsing sections reach the right edge of the window's work area: inside an account's
// box that edge is moved to the box's own for the scope's lifetime.
class WorkAreaRight {
public:
    explicit WorkAreaRight(float right) : window_(ImGui::GetCurrentWindow()), kept_(window_->WorkRect.Max.x) {
        window_->WorkRect.Max.x = std::min(kept_, right);
    }
    ~WorkAreaRight() { window_->WorkRect.Max.x = kept_; }
    WorkAreaRight(const WorkAreaRight&) = delete;
    WorkAreaRight& operator=(const WorkAreaRight&) = delete;

private:
    ImGuiWindow* window_;
    float kept_;
};

void labelled_text_field(WrapRow& row, std::string_view label, const char* id, std::string& text, float width,
                         std::string_view hint) {
    row.next(labelled_width(label, width));
    row_label(label);
    text_field(id, text, width, hint);
}

void donation_display_options(PaymentsConfig& payments, const ExperimentalConfig& experimental) {
    ImGui::Checkbox("Show donations on the board", &payments.enabled);
    WrapRow row(available_right());
    row.next(labelled_width("Replace this board card:", 240.0F));
    row_label("Replace this board card:");
    enum_combo("##replace", payments.replace, payment_replace_choices, payment_replace_label, 240.0F);
    if (live_stream_shares_donation_card(payments, experimental))
        coloured_line(shared_card_warning, colour_vec4(shared_card_warning_colour));
}

void packaged_image_choice(PaymentAccountConfig& account) {
    const std::vector<PackagedQrImage> images = packaged_qr_images(list_image_assets("assets/payments"));
    if (images.empty()) return;
    TextColour ink(OwnerColour::ink);
    ImGui::SetNextItemWidth(360.0F);
    if (!ImGui::BeginCombo("##packaged", "Choose a packaged QR image...")) return;
    for (std::size_t i = 0; i < images.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        if (combo_entry(images[i].file_name.c_str(), false)) choose_packaged_qr_image(account, images[i]);
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

// The row's QR section; true when "Choose QR image..." was pressed.
bool qr_image_section(const OwnerUi& ui, PaymentAccountConfig& account, const PaymentAccountRow& row,
                      const FileDialogSlot& dialog) {
    if (!owner_collapsing_header(row.qr_section_title, qr_section_starts_open(row.method, account))) return false;
    const bool chosen = owner_button(ui, choose_qr_label, ButtonLook::plain, ImVec2(0, 0), !dialog.pending.has_value());
    if (!account.qr_image_data) {
        WrapRow wrap(available_right());
        labelled_text_field(wrap, "Image URL or file:", "##qr_image", account.qr_image, 360.0F,
                            "https://... or assets/payments/...");
    } else {
        owner_label(imported_image_size_text(*account.qr_image_data));
        if (owner_button(ui, "Remove imported image", ButtonLook::plain)) account.qr_image_data.reset();
    }
    packaged_image_choice(account);
    return chosen;
}

// One account; true when "Choose QR image..." was pressed.
bool payment_account_row(const OwnerUi& ui, PaymentAccountConfig& account, const PaymentAccountRow& row,
                         const FileDialogSlot& dialog) {
    const std::string use = "Use " + std::string(row.title);
    ImGui::Checkbox(use.c_str(), &account.enabled);
    if (!account.enabled) return false;
    WrapRow wrap(available_right());
    labelled_text_field(wrap, "Label shown on board:", "##label", account.account_label, 300.0F, row.label_hint);
    labelled_text_field(wrap, row.link_label, "##link", account.payment_url, 430.0F, row.link_hint);
    small_label(ui, row.help_line);
    // The status line has its room whether it shows or not, and takes one line whatever it says: a
    // link typed into an empty field makes one (its rule's message, or what the QR will open),
    // emptying the field takes it away, a long link would wrap it, and the controls under it stay
    // where the owner saw them.
    if (const std::optional<AccountStatusLine> line = account_status_line(row.method, account)) {
        one_line(line->text, colour_vec4(line->colour));
        if (line->note) small_label(ui, *line->note);
    } else {
        ImGui::Dummy(ImVec2(0.0F, ImGui::GetTextLineHeight()));
    }
    return qr_image_section(ui, account, row, dialog);
}

void donation_methods_editor(const OwnerUi& ui, OwnerCenterState& state) {
    owner_label("Enable only the methods you want to rotate on screen.");
    vertical_space(6.0F);
    // The rows' boxes fill the card's body (11-point margins) with their own 6-point margins and
    // 1-point border; their texts wrap inside.
    const float box_width = std::max(ImGui::GetContentRegionAvail().x - 27.0F, 100.0F);
    for (const PaymentAccountRow& row : payment_account_rows()) {
        const std::string id = "payment_account" + std::string(row.title);
        ImGui::PushID(id.c_str());
        bool chosen = false;
        {
            Band box({OwnerColour::ink, OwnerColour::umber, 1.0F, 6.0F, 6.0F, box_width});
            WorkAreaRight inside(box.content_right());
            chosen =
                payment_account_row(ui, payment_account(state.working.payments, row.method), row, state.file_dialog);
        }
        ImGui::PopID();
        if (chosen) {
            open_file_dialog(state.file_dialog, id, qr_image_file_filter());
            state.qr_import.target = row.method;
            state.qr_import.message = qr_import_waiting_message(row.import_label);
        }
        // The dialog this row opened has ended: its file (or none, a cancel) goes to the import
        // worker, which replaces any import still running.
        if (auto answer = take_file_answer(state.file_dialog, id)) {
            std::optional<std::filesystem::path> path;
            if (*answer) path = std::filesystem::path(**answer);
            if (state.file_dialog.message) state.qr_import.message = *state.file_dialog.message;
            if (path || !state.file_dialog.message)
                state.qr_import.receiver = start_qr_import(std::move(path), ui.max_texture_size);
        }
        vertical_space(6.0F);
    }
    if (state.qr_import.message) {
        vertical_space(6.0F);
        strong_label(ui, *state.qr_import.message);
    }
}

void payment_tracking_options(const OwnerUi& ui, PaymentsConfig& payments) {
    ImGui::Checkbox("Use campaign links and anonymous scan tracking", &payments.gateway_enabled);
    small_label(ui,
                "Portable payment links are routed through your HTTPS gateway. Imported bank-issued QR images remain "
                "unchanged.");
    if (!payments.gateway_enabled) return;
    vertical_space(6.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(7.0F, 4.0F));
    if (ImGui::BeginTable("gateway", 2, ImGuiTableFlags_SizingFixedFit)) {
        const auto field = [](const char* label, const char* id, std::string& text, float width,
                              std::string_view hint) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::AlignTextToFramePadding();
            owner_label(label);
            ImGui::TableNextColumn();
            text_field(id, text, width, hint);
        };
        field("Gateway URL:", "##gateway_url", payments.gateway_base_url, 390.0F, product::service_origin);
        field("Board ID:", "##board_id", payments.board_id, 220.0F, "main");
        field("Campaign ID:", "##campaign_id", payments.campaign_id, 220.0F, "general");
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
    ImGui::Checkbox("Count each payment card appearance", &payments.track_impressions);
    small_label(ui, "Only anonymous board, campaign, provider, app version, and timestamp data are sent.");
}

void donation_rotation_options(const OwnerUi& ui, std::uint64_t& rotation_seconds) {
    rotation_seconds = clamp_rotation_seconds(rotation_seconds);
    WrapRow row(available_right());
    row.next(labelled_width("Show each enabled method for", 140.0F));
    row_label("Show each enabled method for");
    number_field("##rotation", rotation_seconds, 0.25F, std::optional(min_rotation_seconds),
                 std::optional(max_rotation_seconds), "%llu seconds", 140.0F);
    small_label(ui, "Recommended: 10 seconds per method.");
}

}  // namespace

void donations_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    page_heading(ui, "Donation QR codes",
                 "Paste a payment link and Merovan creates the QR code. No separate QR generator is needed.");
    section_card(ui, "1. Turn on the donation card",
                 [&] { donation_display_options(state.working.payments, state.working.experimental); });
    section_card(ui, "2. Add payment methods", [&] { donation_methods_editor(ui, state); });
    section_card(ui, "3. Campaign tracking", [&] { payment_tracking_options(ui, state.working.payments); });
    section_card(ui, "4. Rotation", [&] { donation_rotation_options(ui, state.working.payments.rotation_seconds); });
}

}  // namespace merovan
