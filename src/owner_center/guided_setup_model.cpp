/*
 * Drives the guided setup: texts for its steps, moves between them, and the final save. Everything
 * works on the OwnerCenterState that the Owner Center's pages also use, so moving between steps
 * changes only the current step and the message, and edits made on a page stay in the working
 * copy. The ready check runs in two parts: compute_setup_issues validates a finished copy of the
 * settings, and compute_ready_check turns the messages into a heading and lines. finish_setup then
 * makes the same two changes to the real working copy and saves it, returning the settings to
 * apply only when the save succeeds.
 */
#include "owner_center/guided_setup_model.hpp"

#include "config/config_file.hpp"
#include "config/config_validation.hpp"
#include "owner_center/owner_center_window_model.hpp"

namespace merovan {

// Takes a zero-based index: 0 gives "01" and 9 gives "10". Longer numbers are passed through
// without padding or cutting.
std::string intro_line_number(std::size_t index) {
    const std::string number = std::to_string(index + 1);
    return number.size() < 2 ? "0" + number : number;
}

std::array<StepRowEntry, 5> compute_step_row(SetupStep current) {
    std::array<StepRowEntry, 5> row;
    // The loop runs over all_setup_steps but writes into five fixed entries, so a sixth step needs
    // a larger array here and in the header.
    for (std::size_t i = 0; i < all_setup_steps.size(); ++i) {
        const SetupStep step = all_setup_steps[i];
        row[i] = {std::to_string(i + 1) + "  " + std::string(setup_step_label(step)),
                  step == current ? OwnerColour::gold : OwnerColour::cream};
    }
    return row;
}

std::vector<std::string> compute_setup_issues(const OwnerCenterState& state) {
    // The changes go into a copy, so checking never marks onboarding as completed in the state.
    // They must match the ones finish_setup makes, or the check would judge settings other than
    // those saved.
    AppConfig finished = state.working;
    finished.timezone = timezone_from_text(state.timezone_text);
    finished.onboarding_completed = true;
    return validate_config(finished);
}

ReadyCheck compute_ready_check(const std::vector<std::string>& issues) {
    if (issues.empty())
        return {true, "READY TO START", {"Your configuration is valid. Select Finish & Start Display below."}};
    ReadyCheck check{false, "Please correct " + std::to_string(issues.size()) + " item(s) before finishing:", {}};
    // The three escaped bytes are the UTF-8 form of the bullet. Two issues give two bulleted lines
    // under "Please correct 2 item(s) before finishing:".
    for (const std::string& issue : issues) check.lines.push_back("\xE2\x80\xA2 " + issue);
    return check;
}

std::vector<SummaryRow> compute_installation_summary(const AppConfig& working) {
    const ServicesConfig& services = working.services;
    return {
        {"Location", working.location.name},
        {"Calendar", working.location.israel ? "Israel" : "Diaspora"},
        {"Language", std::string(language_name(working.ui.language))},
        {"Theme", std::string(theme_name(working.ui.theme))},
        {"Tefillos", std::to_string(services.shacharis.size()) + " Shacharis, " +
                         std::to_string(services.mincha.size()) + " Mincha, " + std::to_string(services.maariv.size()) +
                         " Maariv"},
        {"Weather", std::string(enabled_text(working.weather.enabled))},
    };
}

std::string_view theme_name(ThemePreset theme) {
    switch (theme) {
        case ThemePreset::heritage: return "Heritage";
        case ThemePreset::classic_dark: return "Classic dark";
        case ThemePreset::steel_blue: return "Steel blue";
        case ThemePreset::forest: return "Forest";
        case ThemePreset::high_contrast: return "High contrast";
        case ThemePreset::paper_light: return "Paper light";
    }
    // Reached only by a value outside the listed presets. The switch has no default case, so
    // compilers that check enum switches can point out a preset added without a name.
    return "Heritage";
}

std::optional<std::string_view> setup_forward_label(SetupStep step) {
    switch (step) {
        case SetupStep::intro: return "BEGIN SETUP";
        case SetupStep::location:
        case SetupStep::appearance:
        case SetupStep::schedule: return "NEXT";
        case SetupStep::review: return std::nullopt;
    }
    return std::nullopt;
}

void setup_back(OwnerCenterState& state) {
    switch (state.setup_step) {
        case SetupStep::intro: break;
        case SetupStep::location: state.setup_step = SetupStep::intro; break;
        case SetupStep::appearance: state.setup_step = SetupStep::location; break;
        case SetupStep::schedule: state.setup_step = SetupStep::appearance; break;
        case SetupStep::review: state.setup_step = SetupStep::schedule; break;
    }
    // Runs on the first step too, so a message goes away even when the step cannot move.
    state.message.reset();
}

void setup_forward(OwnerCenterState& state) {
    switch (state.setup_step) {
        case SetupStep::intro: state.setup_step = SetupStep::location; break;
        case SetupStep::location: state.setup_step = SetupStep::appearance; break;
        case SetupStep::appearance: state.setup_step = SetupStep::schedule; break;
        case SetupStep::schedule: state.setup_step = SetupStep::review; break;
        case SetupStep::review: break;
    }
    state.message.reset();
}

std::optional<AppConfig> finish_setup(OwnerCenterState& state) {
    // Both changes are made before the save and stay in the working copy if it fails, while
    // state.saved and guided_setup keep their values, so finishing can be tried again.
    state.working.timezone = timezone_from_text(state.timezone_text);
    state.working.onboarding_completed = true;
    auto saved = save_config(state.working, state.config_path);
    if (!saved) {
        state.message = "Failed to save setup: " + saved.error().text();
        return std::nullopt;
    }
    // The setup is over now, not only once the board has read the saved file again: an opening
    // before that (or a file the board cannot read back) shows the Owner Center, and so does a
    // window that stays open to say where the file that did not load is kept.
    state.saved = state.working;
    state.guided_setup = false;
    state.setup_step = SetupStep::intro;
    settle_saved(state, *saved);
    return state.working;
}

}  // namespace merovan
