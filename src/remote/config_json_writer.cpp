/*
 * Turns a configuration into JSON with one recursive template that picks its branch from the
 * static type. Records are walked field by field and lists item by item, each coming back to
 * value(). A bad text does not stop the walk: it is noted in the Writer, and write_app_config_json
 * looks there once the whole value is built.
 */
#include "remote/config_json_writer.hpp"

#include "common/utf8.hpp"
#include "config/config_schema.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

namespace merovan {
namespace {

class Writer {
public:
    template <class T>
    nlohmann::json value(const T& v) {
        // Has to precede the integer branches: bool is an unsigned integral type, so true would go
        // out as 1.
        if constexpr (std::is_same_v<T, bool>) {
            return v;
        } else if constexpr (std::is_same_v<T, std::string>) {
            // The text is returned all the same; the note in `error` makes the caller drop the
            // whole value.
            if (!is_valid_utf8(v)) error = "configuration text is not valid UTF-8";
            return v;
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            return v ? value(*v) : nlohmann::json(nullptr);
        } else if constexpr (std::is_floating_point_v<T>) {
            const double wide = v;  // a float is widened exactly, then written as that double
            return std::isfinite(wide) ? nlohmann::json(wide) : nlohmann::json(nullptr);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return static_cast<std::int64_t>(v);
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<std::uint64_t>(v);
        } else if constexpr (ConfigEnum<T>) {
            return std::string(enum_name(v));
        } else if constexpr (ConfigRecord<T>) {
            nlohmann::json object = nlohmann::json::object();
            for_each_field<T>([&](auto, const auto& f) { object[std::string(f.key)] = value(v.*(f.member)); });
            return object;
        } else {
            // Whatever is no list stops the build here, so a new field type needs its own branch
            // above.
            static_assert(std::is_same_v<T, std::vector<typename T::value_type>>, "no JSON form for this field type");
            nlohmann::json array = nlohmann::json::array();
            for (const auto& item : v) array.push_back(value(item));
            return array;
        }
    }

    // One note for the whole recursion, so a Writer serves a single configuration.
    std::optional<std::string> error;
};

}  // namespace

std::expected<nlohmann::json, std::string> write_app_config_json(const AppConfig& config) {
    Writer writer;
    nlohmann::json value = writer.value(config);
    if (writer.error) return std::unexpected(std::move(*writer.error));
    return value;
}

}  // namespace merovan
