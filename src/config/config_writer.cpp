/*
 * Turns a configuration into TOML text by walking its record tree with for_each_field and
 * appending to one string. Writer::table handles a record in two passes, first the values written
 * as `key = value`, then the nested records and lists of records, for which it calls itself with a
 * longer dotted path. A text that is not valid UTF-8 does not stop the walk; it is remembered, and
 * finish, called last, returns the error instead of the text.
 */
#include "config/config_writer.hpp"

#include "common/utf8.hpp"
#include "config/config_schema.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace merovan {
namespace {

template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};

template <class T>
constexpr bool is_record_list = false;
template <ConfigRecord R>
constexpr bool is_record_list<std::vector<R>> = true;

// A basic TOML string; every control character and DEL escaped.
void append_string(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass a test for less than 0x20; as unsigned they are 0x80 or more and are copied
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(byte));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The shortest decimal that reads back to the same value at the float's own width.
template <class F>
std::string float_literal(F value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    if constexpr (std::is_same_v<F, float>) {
        // Reading goes through a double first; where that rounds twice, write the float's exact double.
        if (static_cast<float>(std::strtod(text.c_str(), nullptr)) != value) {
            end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr;
            text.assign(buffer, end);
        }
    }
    // Without a point or exponent the text would read as a TOML integer: 40 comes out of to_chars
    // as "40" and becomes "40.0", while "1e+30" is left alone.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

class Writer {
public:
    explicit Writer(bool compact) : compact_(compact) {}

    std::expected<std::string, std::string> finish() {
        if (error_) return std::unexpected(*error_);
        return std::move(out_);
    }

    template <ConfigRecord R>
    void table(const std::string& path, const R& record, bool as_array_entry = false) {
        if (as_array_entry) {
            header("[[" + path + "]]");
        } else if (has_plain_keys(record) || path.empty()) {
            if (!path.empty()) header("[" + path + "]");
        }
        // In TOML a key belongs to the last header above it, so this record's own keys must all be
        // out before the second pass opens a sub-table.
        for_each_field<R>([&](auto, const auto& f) {
            const auto& value = record.*(f.member);
            if constexpr (is_plain<std::remove_cvref_t<decltype(value)>>())
                plain_key(f.key, value);
            else if constexpr (is_record_list<std::remove_cvref_t<decltype(value)>>) {
                // An empty list has no entry to carry a `[[...]]` header, so it is written here as
                // `key = []`; a filled one waits for the second pass.
                if (value.empty()) plain_key(f.key, value);
            }
        });
        for_each_field<R>([&](auto, const auto& f) {
            const auto& value = record.*(f.member);
            using T = std::remove_cvref_t<decltype(value)>;
            const std::string child = path.empty() ? std::string(f.key) : path + "." + std::string(f.key);
            if constexpr (ConfigRecord<T>) {
                table(child, value);
            } else if constexpr (is_record_list<T>) {
                for (const auto& item : value) table(child, item, true);
            }
        });
    }

private:
    template <class T>
    static constexpr bool is_plain() {
        return !ConfigRecord<T> && !is_record_list<T>;
    }

    // Must agree with what the first pass of table writes, or keys would land under the previous
    // header. An optional text counts even when unset, so such a table may get a header and no
    // keys; a list of records counts only while it is empty.
    template <ConfigRecord R>
    static bool has_plain_keys(const R& record) {
        bool any = false;
        for_each_field<R>([&](auto, const auto& f) {
            using T = std::remove_cvref_t<decltype(record.*(f.member))>;
            if constexpr (is_plain<T>())
                any = true;
            else if constexpr (is_record_list<T>)
                any = any || (record.*(f.member)).empty();
        });
        return any;
    }

    void header(const std::string& line) {
        if (!out_.empty()) out_ += '\n';
        out_ += line;
        out_ += '\n';
    }

    template <class T>
    void plain_key(std::string_view key, const T& value) {
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (!value) return;
            plain_key(key, *value);
        } else {
            out_.append(key);
            out_ += " = ";
            scalar_or_array(value);
            out_ += '\n';
        }
    }

    template <class T>
    void scalar_or_array(const T& value) {
        // bool is an integral type too, so it has to be tested before the integers or it would
        // come out as 1 or 0.
        if constexpr (std::is_same_v<T, bool>) {
            out_ += value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!is_valid_utf8(value)) error_ = "configuration text is not valid UTF-8";
            append_string(out_, value);
        } else if constexpr (std::is_floating_point_v<T>) {
            out_ += float_literal(value);
        } else if constexpr (std::is_integral_v<T>) {
            out_ += std::to_string(value);
        } else if constexpr (ConfigEnum<T>) {
            append_string(out_, enum_name(value));
        } else if constexpr (is_vector<T>::value) {
            if constexpr (!is_record_list<T>) {
                // The values 1 and 2 become `[1, 2]` in compact form; otherwise each gets its own
                // line, indented by four spaces and followed by a comma, which TOML allows after
                // the last value too.
                const bool one_per_line = !compact_ && value.size() >= 2;
                out_ += '[';
                for (std::size_t i = 0; i < value.size(); ++i) {
                    if (one_per_line)
                        out_ += "\n    ";
                    else if (i > 0)
                        out_ += ", ";
                    scalar_or_array(value[i]);
                    if (one_per_line) out_ += ',';
                }
                if (one_per_line) out_ += '\n';
                out_ += ']';
            } else {
                out_ += "[]";  // only empty lists of records are written inline
            }
        } else {
            // The condition depends on T, so it fails only when this branch is compiled for a
            // field type none of the others handles.
            static_assert(sizeof(T) == 0, "no writer for this field type");
        }
    }

    bool compact_;
    std::string out_;
    std::optional<std::string> error_;
};

std::expected<std::string, std::string> write_config(const AppConfig& config, bool compact) {
    Writer writer(compact);
    // The empty path marks the root, whose keys stand above every header and get none.
    writer.table("", config);
    return writer.finish();
}

}  // namespace

std::expected<std::string, std::string> config_to_toml(const AppConfig& config) { return write_config(config, false); }

std::expected<std::string, std::string> config_to_compact_toml(const AppConfig& config) {
    return write_config(config, true);
}

}  // namespace merovan
