#pragma once
// A board's display data with nothing in it but the ticker, for tests of what the board does
// (its configuration, its remote commands) rather than of what it shows.

#include "board/display_data_provider.hpp"

#include <string>
#include <utility>

namespace merovan::testing {

class QuietProvider final : public DisplayDataProvider {
public:
    QuietProvider() = default;
    /// Counts itself in `built`, for a test of how often the board makes a provider.
    explicit QuietProvider(int& built) { ++built; }
    DisplayData display_data(Instant, std::string ticker_text) override {
        DisplayData data;
        data.ticker_text = std::move(ticker_text);
        return data;
    }
};

}  // namespace merovan::testing
