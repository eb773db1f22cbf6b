#include "common/time_zone.hpp"

#include <date/tz.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>

namespace merovan {
namespace {

// Entries of the zone folder that the database lists but that are not zones of their own.
constexpr std::array<std::string_view, 3> refused_names = {"localtime", "posixrules", "Factory"};

bool refused(std::string_view name) {
    return name.empty() || name.find("..") != std::string_view::npos ||
           std::ranges::find(refused_names, name) != refused_names.end();
}

const date::time_zone* lookup(std::string_view name) {
    try {
        const auto& zones = date::get_tzdb().zones;
        // The database keeps its zones sorted by name; a binary search avoids locate_zone's throw on a miss.
        const auto it =
            std::lower_bound(zones.begin(), zones.end(), name,
                             [](const date::time_zone& zone, std::string_view key) { return zone.name() < key; });
        if (it != zones.end() && it->name() == name) return &*it;
    } catch (const std::exception&) {
        // No readable database: nothing is found.
    }
    return nullptr;
}

const date::time_zone* utc_zone() {
    if (const auto* zone = lookup("UTC")) return zone;
    return lookup("Etc/UTC");
}

}  // namespace

const date::time_zone* find_time_zone(std::string_view name) {
    if (refused(name)) return nullptr;
    return lookup(name);
}

const date::time_zone* system_time_zone(std::optional<std::string_view> tz_variable) {
    if (tz_variable) {
        std::string_view name = *tz_variable;
        if (name.starts_with(':')) name.remove_prefix(1);
        if (const auto* zone = find_time_zone(name)) return zone;
    }
    try {
        const auto* current = date::current_zone();
        if (current != nullptr && !refused(current->name())) return current;
    } catch (const std::exception&) {
        // /etc/localtime is missing or names no zone: fall back to UTC.
    }
    return utc_zone();
}

const date::time_zone* system_time_zone() {
    const char* tz = std::getenv("TZ");
    return system_time_zone(tz == nullptr ? std::nullopt : std::optional<std::string_view>(tz));
}

const date::time_zone* board_time_zone(const std::optional<std::string>& timezone) {
    if (timezone) {
        if (const auto* zone = find_time_zone(*timezone)) return zone;
    }
    return system_time_zone();
}

}  // namespace merovan
