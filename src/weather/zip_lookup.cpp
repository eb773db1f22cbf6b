/*
 * Looks up the place and coordinates of a ZIP code over HTTP on a background job. start_zip_lookup
 * hands its arguments to zip_lookup_worker, which makes one request and passes the body to
 * read_zip_reply; either the result or an error text goes back through the sender. Parsing is kept
 * apart from the network, so it can be run on any body.
 */
#include "weather/zip_lookup.hpp"

#include "common/white_space.hpp"
#include "weather/json_reply.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace merovan {

namespace {

using nlohmann::json;

// A decimal number as the service writes it: optional sign, digits with an optional point and
// exponent, or inf/infinity/nan in any letter case. Nothing else: no blanks, no hexadecimal.
std::optional<double> parse_decimal(std::string_view text) {
    std::string_view digits = text;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is removed by hand. Without this check
        // "+-5" would then be read as -5.
        if (digits.starts_with('-') || digits.starts_with('+')) return std::nullopt;
    }
    // from_chars also accepts forms such as "nan(1)"; refusing the parenthesis keeps them out.
    if (digits.empty() || digits.find('(') != std::string_view::npos) return std::nullopt;
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    // The whole text must be used up: "40.7N" stops at the N, and "0x1F" stops at the x after
    // reading 0.
    if (end != digits.data() + digits.size()) return std::nullopt;
    // from_chars leaves the value untouched in this case, so "1e999" would otherwise come back as
    // 0. strtod needs a terminated string, which a view does not promise, hence the copy.
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: take the infinity or zero strtod gives.
        const std::string copy(digits);
        return std::strtod(copy.c_str(), nullptr);
    }
    if (error != std::errc{}) return std::nullopt;
    return value;
}

// A string member trimmed, or "" when it is missing or not a string.
std::string trimmed_text(const json& place, const char* key) {
    if (!place.is_object()) return {};
    const auto it = place.find(key);
    if (it == place.end() || !it->is_string()) return {};
    return std::string(trim(it->get_ref<const std::string&>()));
}

// Returns a pointer into the JSON tree, valid only while that tree lives. Null covers both a
// missing member and one of another type, so an unquoted number counts as missing.
const std::string* string_member(const json& place, const char* key) {
    if (!place.is_object()) return nullptr;
    const auto it = place.find(key);
    if (it == place.end() || !it->is_string()) return nullptr;
    return &it->get_ref<const std::string&>();
}

}  // namespace

// The name and state are optional and only shape the label, while both coordinates are required.
// Latitude is checked for presence before longitude, and both before either is parsed, which
// decides the error reported when several things are wrong.
ZipLookupMessage read_zip_reply(std::string_view zip_code, std::string_view body) {
    const auto reply = detail::parse_json_reply(body);
    if (!reply) return std::unexpected(reply.error());

    const auto places = reply->is_object() ? reply->find("places") : reply->end();
    if (!reply->is_object() || places == reply->end() || !places->is_array()) {
        return std::unexpected("unexpected response: missing places[]");
    }
    // front() on an empty array is undefined, so this test must come first. When several places
    // are listed, only the first is used.
    if (places->empty()) return std::unexpected("unexpected response: empty places[]");
    const json& place = places->front();

    const std::string place_name = trimmed_text(place, "place name");
    const std::string state = trimmed_text(place, "state abbreviation");
    const std::string* latitude_text = string_member(place, "latitude");
    if (latitude_text == nullptr) return std::unexpected("unexpected response: missing latitude");
    const std::string* longitude_text = string_member(place, "longitude");
    if (longitude_text == nullptr) return std::unexpected("unexpected response: missing longitude");
    const auto latitude = parse_decimal(*latitude_text);
    if (!latitude) return std::unexpected("invalid latitude: " + *latitude_text);
    const auto longitude = parse_decimal(*longitude_text);
    if (!longitude) return std::unexpected("invalid longitude: " + *longitude_text);

    ZipLookupResult result;
    result.zip_code = std::string(zip_code);
    // Without a place name the state is dropped too: "NY" alone still gives "ZIP 11201".
    if (place_name.empty()) {
        result.place_label = "ZIP " + result.zip_code;
    } else if (state.empty()) {
        result.place_label = place_name + " " + result.zip_code;
    } else {
        result.place_label = place_name + ", " + state + " " + result.zip_code;
    }
    result.latitude = *latitude;
    result.longitude = *longitude;
    return result;
}

void zip_lookup_worker(std::string zip_code, ZipService service, OneShotSender<ZipLookupMessage> sender) {
    HttpClient client(std::move(service.http));
    // The caller passes five digits: the code goes into the path as it is.
    const auto reply = client.get(service.base + "/us/" + zip_code, {{"Accept", "application/json"}});
    if (!reply) {
        // The return after this send keeps to one message per job; the sender is used up by
        // sending.
        std::move(sender).send(std::unexpected(reply.error().message()));
        return;
    }
    std::move(sender).send(read_zip_reply(zip_code, reply->body));
}

OneShotReceiver<ZipLookupMessage> start_zip_lookup(std::string zip_code, ZipService service) {
    // The lambda is mutable so that it can move its captures into the worker, which means it can
    // run only once.
    return start_one_shot_job<ZipLookupMessage>(
        [zip_code = std::move(zip_code), service = std::move(service)](OneShotSender<ZipLookupMessage> sender) mutable {
            zip_lookup_worker(std::move(zip_code), std::move(service), std::move(sender));
        });
}

}  // namespace merovan
