// The donation card's work: one steady frame of the card (rotation pick, layout, band text fitted
// and painted through the recording painter) and the impression check of a frame; and making the
// QR picture of a typical link and of the longest link a level-M symbol holds (done when pictures
// are loaded, never per frame).

#include "donations/donation_card.hpp"
#include "donations/payment_impression.hpp"
#include "donations/payment_rotation.hpp"
#include "donations/qr_code.hpp"
#include "render/recording_painter.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace merovan {
namespace {

PaymentsConfig two_accounts() {
    PaymentsConfig payments;
    payments.enabled = payments.gateway_enabled = payments.track_impressions = true;
    payments.zelle = {true, "donations@bethshalom.example", "https://bank.example/z", "", {}};
    payments.venmo = {true, "@Beth-Shalom", "https://venmo.com/u/Beth-Shalom", "", {}};
    return payments;
}

void BM_DonationCardFrame(benchmark::State& state) {
    const PaymentsConfig payments = two_accounts();
    PaymentTextures textures;
    textures[0] = TextureHandle{1, 264, 264};
    textures[2] = TextureHandle{2, 264, 264};
    const ThemePalette palette = theme_palette(ThemePreset::heritage);
    DonationCardCache cache;
    RecordingPainter painter;
    double seconds = 0.0;
    for (auto _ : state) {
        painter = RecordingPainter();
        const RotationPick pick = pick_rotating_account(payments, textures, seconds);
        draw_donation_card_body(painter, cache, {{8, 222}, {318, 456}},
                                {pick.method, DisplayLanguage::english, payments, textures, palette, 1.0F});
        benchmark::DoNotOptimize(painter.ops().data());
        seconds += 0.016;
    }
}
BENCHMARK(BM_DonationCardFrame);

void BM_ImpressionCheck(benchmark::State& state) {
    const PaymentsConfig payments = two_accounts();
    PaymentTextures textures;
    textures[0] = TextureHandle{1, 264, 264};
    ImpressionTracker tracker;
    (void)update_impression_check(tracker, payments, textures, 0.0);
    for (auto _ : state) {
        auto report = update_impression_check(tracker, payments, textures, 1.0);  // the same period: nothing due
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_ImpressionCheck);

void BM_QrPicture(benchmark::State& state) {
    const std::string prefix = "https://x.example/";
    const std::string link = state.range(0) == 0 ? std::string("https://venmo.com/u/Beth-Shalom")
                                                 : prefix + std::string(2331 - prefix.size(), 'z');
    for (auto _ : state) {
        auto picture = make_qr_image(link);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_QrPicture)->Arg(0)->Arg(1)->ArgName("longest")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merovan
