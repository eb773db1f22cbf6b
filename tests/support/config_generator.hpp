/*
 * Draws whole configurations from a seeded random engine, for tests that write one out and compare
 * what they read back. `next()` fills the records through small helpers, one for each kind of
 * value, which all advance the same engine. The number helpers mix boundary values with ordinary
 * and raw random ones, so extremes turn up often instead of almost never. The choice between any
 * and finite floats is fixed at construction and affects only the two float helpers.
 */
#pragma once
// A source of generated configurations for round-trip properties (the TOML file, the JSON form).

#include "config/app_config.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace merovan::testing {

/// Which float values a generator draws.
enum class GeneratedFloats : std::uint8_t {
    any,     // infinities included (NaN never: it equals nothing, so a round trip could not compare it)
    finite,  // for forms that have no number for the infinities (JSON writes them as null)
};

/// Configurations with every field of every record set from a seeded random source: extreme integers,
/// floats from the whole range, texts of quotes, escapes, control characters, Hebrew and emoji, lists
/// of zero to a few entries, unset and empty optional texts.
class ConfigGenerator {
public:
    // The same seed and float choice give the same sequence of configurations, so a failing case
    // can be repeated from its seed. The helpers take remainders of the engine's output because
    // the results of the standard distributions differ between libraries.
    explicit ConfigGenerator(std::uint64_t seed, GeneratedFloats floats = GeneratedFloats::any)
        : rng_(seed), finite_only_(floats == GeneratedFloats::finite) {}

    // The braced lists fill fields by position, so their order must follow the declarations of the
    // records. Their elements are also evaluated from left to right, which fixes the order of the
    // draws. Adding or moving a field therefore shifts the values that follow it for a given seed.
    AppConfig next() {
        AppConfig c;
        c.config_revision = u64();
        c.onboarding_completed = coin();
        c.window_title = text();
        c.fullscreen = coin();
        c.sample_mode = coin();
        // The argument is the number of enumerators, here values 0 to 2. It has to change with the
        // enum: too small a number leaves the last values undrawn, too large a one makes values
        // that have no name.
        c.external_display.mode = pick<ExternalDisplayMode>(3);
        c.ticker_text = text();
        c.timezone = maybe_text();
        c.location = {text(), text(), f64(), f64(), f64(), coin()};
        c.zmanim = {i64(), i64(), i64(), i64(), i64()};
        c.services.shacharis = texts();
        c.services.mincha = texts();
        c.services.maariv = texts();
        for (int n = count(3); n > 0; --n) {
            // The cast to 32 bits keeps the low half of the draw, so the 64-bit maximum becomes
            // the 32-bit maximum and the extremes survive the narrowing.
            ServiceRule rule{coin(), pick<ServiceKind>(3),      pick<ScheduleAnchor>(5),
                             i64(),  pick<ScheduleRounding>(4), static_cast<std::uint32_t>(u64()),
                             {}};
            // Up to eight days are drawn from seven, so repeats are possible, and certain in a
            // list of eight. A round trip has to keep both the repeats and the order.
            for (int d = count(8); d > 0; --d) rule.days.push_back(pick<ScheduleDay>(7));
            c.services.rules.push_back(rule);
        }
        // Drops whatever entries a default configuration may bring, so that the list holds drawn
        // ones only and can also be empty.
        c.classes.items.clear();
        for (int n = count(4); n > 0; --n) c.classes.items.push_back({text(), text()});
        c.ui = {pick<DisplayLanguage>(2), pick<ThemePreset>(6), {pick<FontPreset>(4), text()}, f32()};
        c.overrides = {coin(), text()};
        c.datasets = {coin(), text(), coin(), text()};
        c.weather = {coin(), u64(), text(), static_cast<std::size_t>(u64())};
        c.branding = {maybe_text(), f32(), maybe_text(), f32(), f32(), pick<LogoPosition>(3)};
        c.payments = {coin(),    pick<PaymentReplacePanel>(6),
                      u64(),     coin(),
                      text(),    text(),
                      text(),    coin(),
                      account(), account(),
                      account(), account(),
                      account()};
        // The last value is cut to its low 8 bits: a draw of 300 gives 44, and the maximum gives
        // 255.
        c.remote_management = {coin(), text(), text(), text(), text(), u64(), u64(), static_cast<std::uint8_t>(u64())};
        c.alerts = {coin(), u64(), f32(), coin(), u64()};
        c.experimental = {coin(),
                          pick<WebEmbedPreset>(3),
                          text(),
                          pick<WebEmbedKind>(2),
                          coin(),
                          coin(),
                          pick<WebEmbedReplacePanel>(3),
                          static_cast<std::uint32_t>(u64()),
                          static_cast<std::uint32_t>(u64()),
                          static_cast<std::uint8_t>(u64()),
                          static_cast<std::size_t>(u64()),
                          u64()};
        c.content = {text(), text(), text(), text(), text(),  text(), text(),
                     text(), coin(), coin(), coin(), texts(), text()};
        return c;
    }

private:
    bool coin() { return rng_() & 1u; }
    // The bound is included: `count(3)` takes a remainder by 4 and gives 0 to 3.
    int count(int max) { return static_cast<int>(rng_() % static_cast<unsigned>(max + 1)); }
    // Casts a number from 0 to n - 1, so it suits enums whose values run from 0 without gaps.
    template <class E>
    E pick(unsigned n) {
        return static_cast<E>(rng_() % n);
    }

    // Zero, the maximum, a number below 1000 and a raw draw are equally likely. The maximum does
    // not fit a signed 64-bit integer, and a double cannot hold it exactly, so a form that passes
    // through either would change it.
    std::uint64_t u64() {
        switch (rng_() % 4) {
            case 0: return 0;
            case 1: return std::numeric_limits<std::uint64_t>::max();
            case 2: return rng_() % 1000;
            default: return rng_();
        }
    }
    std::int64_t i64() {
        switch (rng_() % 4) {
            case 0: return std::numeric_limits<std::int64_t>::min();
            case 1: return std::numeric_limits<std::int64_t>::max();
            // Gives -1000 to 999. The cast comes before the subtraction, which in unsigned
            // arithmetic would wrap round for draws below 1000.
            case 2: return static_cast<std::int64_t>(rng_() % 2000) - 1000;
            default: return static_cast<std::int64_t>(rng_());
        }
    }
    // Cases 0 to 2 take one draw in five each, and the raw bit patterns take the other two.
    double f64() {
        switch (rng_() % 5) {
            case 0:
                // The largest finite value, of either sign, stands in where infinities are not
                // allowed.
                if (finite_only_) return std::numeric_limits<double>::max() * (coin() ? 1 : -1);
                return std::numeric_limits<double>::infinity() * (coin() ? 1 : -1);
            // Gives -125 to 124.875 in steps of an eighth, which a double holds exactly.
            case 1: return static_cast<double>(static_cast<std::int64_t>(rng_() % 2000) - 1000) / 8.0;
            // The smallest positive double; a reader that flushes subnormal numbers to zero would
            // lose it.
            case 2: return std::numeric_limits<double>::denorm_min();
            default: {
                double d;
                // Random bits reach every exponent, where scaling a random integer would stay
                // within a narrow range. Patterns that are NaN, or infinite in finite mode, are
                // drawn again.
                do {
                    const std::uint64_t bits = rng_();
                    std::memcpy(&d, &bits, sizeof d);
                } while (std::isnan(d) || (finite_only_ && std::isinf(d)));
                return d;
            }
        }
    }
    float f32() {
        switch (rng_() % 5) {
            case 0:
                if (finite_only_) return std::numeric_limits<float>::denorm_min() * (coin() ? 1.0F : -1.0F);
                return std::numeric_limits<float>::infinity() * (coin() ? 1.0F : -1.0F);
            // Gives 0 to 9.99 in hundredths. Most of these have no exact binary form, so the
            // written digits must be enough to lead back to the same float.
            case 1: return static_cast<float>(rng_() % 1000) / 100.0F;
            case 2: return std::numeric_limits<float>::max();
            default: {
                float f;
                do {
                    const auto bits = static_cast<std::uint32_t>(rng_());
                    std::memcpy(&f, &bits, sizeof f);
                } while (std::isnan(f) || (finite_only_ && std::isinf(f)));
                return f;
            }
        }
    }
    std::string text() {
        static const std::vector<std::string> pieces = {"a",
                                                        "Z",
                                                        " ",
                                                        "\"",
                                                        "\\",
                                                        "\n",
                                                        "\r\n",
                                                        "\t",
                                                        std::string(1, '\0'),
                                                        "\x7f",
                                                        "\x1b",
                                                        "'''",
                                                        "\"\"\"",
                                                        "שלום",
                                                        "רמב\"ם",
                                                        "\xF0\x9F\x95\x8E",
                                                        "\xC2\xA0",
                                                        "#",
                                                        "=",
                                                        "[x]",
                                                        "${",
                                                        "\\u0041",
                                                        "é"};
        std::string out;
        // Joins none to six pieces, so about one text in seven is empty.
        for (int n = count(6); n > 0; --n) out += pieces[rng_() % pieces.size()];
        return out;
    }
    // An empty text can also be drawn here, so both "unset" and "set but empty" occur and a round
    // trip must keep them apart.
    std::optional<std::string> maybe_text() { return coin() ? std::optional<std::string>(text()) : std::nullopt; }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (int n = count(3); n > 0; --n) out.push_back(text());
        return out;
    }
    PaymentAccountConfig account() { return {coin(), text(), text(), text(), maybe_text()}; }

    std::mt19937_64 rng_;
    bool finite_only_;
};

}  // namespace merovan::testing
