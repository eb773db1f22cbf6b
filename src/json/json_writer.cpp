/*
 * Uses dump() with its default strict handling, so ill-formed UTF-8 throws and is returned as an
 * error.
 */
#include "json/json_writer.hpp"

#include <nlohmann/json.hpp>

namespace merovan {

std::expected<std::string, std::string> write_json_text(const nlohmann::json& value) {
    try {
        return value.dump();
    } catch (const nlohmann::json::exception& e) {
        return std::unexpected(std::string(e.what()));
    }
}

}  // namespace merovan
