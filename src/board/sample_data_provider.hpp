#pragma once
// Sample mode: fixed, realistic board content that needs no location, files or network. Only the
// clock, the weekday, the civil date and the next-time marks follow the effective instant; the
// configuration (its time zone included) plays no part, apart from the ticker text handed to each build.

#include "board/display_data_provider.hpp"

#include <string_view>

namespace merovan {

class SampleDataProvider final : public DisplayDataProvider {
public:
    /// Local time is read in `zone`: the computer's own zone (never the configured one); null is UTC.
    explicit SampleDataProvider(const date::time_zone* zone) : zone_(zone) {}

    DisplayData display_data(Instant effective_instant, std::string ticker_text) override;

private:
    const date::time_zone* zone_;
};

/// A row from a built-in "HH:MM" text in the zmanim form ("5:36"), not marked.
TimeRow sample_time_row(std::string_view hh_mm, std::string_view label);

/// A row from a built-in "HH:MM" text in the tefillah form ("5:36 am"), not marked.
TimeRow sample_time_row_ampm(std::string_view hh_mm, std::string_view label);

}  // namespace merovan
