#pragma once
// JSON text the board sends: compact (no spaces or line breaks), every object's members in ascending
// byte order of their names at every depth (the generic value keeps them so), an unset value as null.

#include <nlohmann/json_fwd.hpp>

#include <expected>
#include <string>

namespace merovan {

/// The compact text of a value; fails with the JSON writer's message (a text that is not UTF-8).
std::expected<std::string, std::string> write_json_text(const nlohmann::json& value);

}  // namespace merovan
