#pragma once
// Default values of settings that name the maker's own services. Tests never contact these hosts.

#include "common/version.hpp"

#include <string>
#include <string_view>

namespace merovan::product {

/// The maker's service origin (HTTPS, no path, no trailing "/"): default remote-management service,
/// default payment gateway, and the contact inside the default weather User-Agent.
inline constexpr std::string_view service_origin = "https://merovan.example";

/// Default HTTP User-Agent of the weather requests: the product token and the service origin as
/// contact, "Merovan/0.7.2 (+https://merovan.example)".
inline std::string default_weather_user_agent() {
    return std::string(product_token) + " (+" + std::string(service_origin) + ")";
}

/// User-Agent that earlier releases shipped without any contact; migration replaces it.
inline constexpr std::string_view outdated_weather_user_agent = "Merovan/0.1 (set contact in config.toml)";

/// Default Zelle account label (a telephone number in the 3-3-4 form).
inline constexpr std::string_view default_zelle_label = "555-555-0100";

}  // namespace merovan::product
