// The Owner Center's per-frame check of its working copy (validation and the unsaved state) with
// and without imported QR pictures, against the text comparison it replaces: writing the working
// copy as TOML every frame and comparing the texts.

#include "config/config_writer.hpp"
#include "owner_center/owner_center_state.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using merovan::AppConfig;

// A configuration with `pictures` imported QR images of about 1.5 MB of "data:" text each (a
// phone photo of a QR code, Base64).
AppConfig with_pictures(int pictures) {
    AppConfig config;
    config.onboarding_completed = true;
    const std::string data = "data:image/png;base64," + std::string(1'500'000, 'A');
    merovan::PaymentAccountConfig* accounts[] = {&config.payments.zelle, &config.payments.cash_app,
                                                 &config.payments.venmo, &config.payments.paypal,
                                                 &config.payments.custom};
    for (int i = 0; i < pictures; ++i) accounts[i]->qr_image_data = data;
    return config;
}

void BM_check_working_copy(benchmark::State& state) {
    const AppConfig config = with_pictures(static_cast<int>(state.range(0)));
    merovan::OwnerCenterState editor = merovan::make_owner_center_state(config, "config.toml");
    // An edit in the last section: the comparison walks past the pictures before it finds it.
    editor.working.content.bottom_status_he = "an edit";
    for (auto _ : state) {
        auto check = merovan::check_working_copy(editor);
        benchmark::DoNotOptimize(check);
    }
}

// What the check replaces: the working copy's TOML text compared with the text of the opening.
void BM_compare_toml_texts(benchmark::State& state) {
    const AppConfig config = with_pictures(static_cast<int>(state.range(0)));
    const std::string saved = merovan::config_to_compact_toml(config).value_or("");
    AppConfig working = config;
    working.content.bottom_status_he = "an edit";
    for (auto _ : state) {
        const std::string text = merovan::config_to_compact_toml(working).value_or("");
        bool dirty = text != saved;
        benchmark::DoNotOptimize(dirty);
    }
}

BENCHMARK(BM_check_working_copy)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_compare_toml_texts)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
