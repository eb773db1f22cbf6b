/*
 * Wraps the JSON library so that parse failures come back as error values, and words a value's
 * type for error messages.
 */
#include "weather/json_reply.hpp"

namespace merovan::detail {

std::expected<nlohmann::json, std::string> parse_json_reply(std::string_view body) {
    try {
        return nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception& error) {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest names the problem and its place.
        std::string_view text = error.what();
        // The tag ends at the first "] ", so later brackets in the message survive; text without
        // the tag passes whole.
        if (text.starts_with("[json.exception.")) {
            if (const auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
        }
        // Copied because the view points into the exception's own buffer, which ends with the
        // handler.
        return std::unexpected(std::string(text));
    } catch (const std::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
}

std::string describe_json_value(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return value.get<bool>() ? "boolean `true`" : "boolean `false`";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "integer `" + value.dump() + "`";
        case nlohmann::json::value_t::number_float: return "floating point `" + value.dump() + "`";
        // dump() supplies the quotes and escapes.
        case nlohmann::json::value_t::string: return "string " + value.dump();
        case nlohmann::json::value_t::array: return "sequence";
        case nlohmann::json::value_t::object: return "map";
        // Left for the library's binary and discarded types, which parsing JSON text does not
        // yield here.
        default: return "unexpected value";
    }
}

}  // namespace merovan::detail
