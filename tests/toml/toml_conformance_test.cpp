// The TOML 1.0.0 cases of the toml-test suite (tests/fixtures/toml-test, listed in files-toml-1.0.0):
// every valid document must parse and decode to the tagged JSON of its twin, every invalid document
// must be refused.

#include "support/temp_dir.hpp"
#include "toml/toml_document.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <set>

namespace merovan::toml {
namespace {

using nlohmann::json;

std::filesystem::path suite_dir() { return testing::test_data_dir() / "toml-test"; }

/// The listed cases under `folder` ("valid" or "invalid"), as paths relative to the suite folder.
std::vector<std::string> listed_cases(std::string_view folder) {
    std::ifstream list(suite_dir() / "files-toml-1.0.0");
    std::vector<std::string> cases;
    for (std::string line; std::getline(list, line);) {
        if (line.starts_with(std::string(folder) + "/") && line.ends_with(".toml")) cases.push_back(line);
    }
    return cases;
}

// Cases this reader is known to decide differently from the suite, with the reason. Empty: every
// case of the suite is met.
const std::set<std::string> known_exceptions = {};

/// What a TOML 1.0 decoder refuses beyond the syntax: integers outside the signed 64-bit range (the
/// document reader keeps them, up to 128 bits) and numbers that do not convert at all.
std::optional<std::string> decoder_refusal(const Value& value) {
    switch (value.kind) {
        case Kind::integer: {
            const auto integer = to_integer(value);
            if (!integer) return integer.error();
            if (!integer->to_i64()) return "integer outside the signed 64-bit range: " + value.text;
            return std::nullopt;
        }
        case Kind::floating: {
            const auto number = to_double(value);
            if (!number) return number.error();
            return std::nullopt;
        }
        case Kind::array:
            for (const Value& element : value.elements) {
                if (auto refusal = decoder_refusal(element)) return refusal;
            }
            return std::nullopt;
        case Kind::table:
            for (const Entry& entry : value.entries) {
                if (auto refusal = decoder_refusal(entry.value)) return refusal;
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

/// A date-time text in one spelling: "T" and "Z" upper case, "T" between date and time, and no
/// trailing zeros in the fraction of a second.
std::string normalise_datetime(std::string text) {
    for (char& c : text) {
        if (c == 't') c = 'T';
        if (c == 'z') c = 'Z';
    }
    if (text.size() > 10 && text[10] == ' ') text[10] = 'T';
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        std::size_t end = point + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        std::size_t kept = end;
        while (kept > point + 1 && text[kept - 1] == '0') --kept;
        if (kept == point + 1) kept = point;
        text.erase(kept, end - kept);
    }
    return text;
}

double expected_float(const std::string& text) {
    if (text == "nan" || text == "+nan" || text == "-nan") return std::numeric_limits<double>::quiet_NaN();
    if (text == "inf" || text == "+inf") return std::numeric_limits<double>::infinity();
    if (text == "-inf") return -std::numeric_limits<double>::infinity();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool is_tagged_leaf(const json& node) {
    return node.is_object() && node.size() == 2 && node.contains("type") && node.contains("value") &&
           node["type"].is_string() && node["value"].is_string();
}

std::string_view tag_of(const Value& value) {
    switch (value.kind) {
        case Kind::string: return "string";
        case Kind::integer: return "integer";
        case Kind::floating: return "float";
        case Kind::boolean: return "bool";
        case Kind::datetime:
            switch (value.datetime_kind) {
                case DateTimeKind::offset_date_time: return "datetime";
                case DateTimeKind::local_date_time: return "datetime-local";
                case DateTimeKind::local_date: return "date-local";
                case DateTimeKind::local_time: return "time-local";
            }
            break;
        default: break;
    }
    return "?";
}

/// Compares a decoded value with its tagged JSON form; the first difference, with its path, or nothing.
std::optional<std::string> difference(const json& expected, const Value& actual, const std::string& path) {
    if (actual.kind == Kind::table) {
        if (!expected.is_object() || is_tagged_leaf(expected))
            return path + ": a table where JSON has " + expected.dump();
        if (expected.size() != actual.entries.size()) return path + ": table sizes differ";
        for (const Entry& entry : actual.entries) {
            if (!expected.contains(entry.key)) return path + ": unexpected key " + entry.key;
            if (auto diff = difference(expected[entry.key], entry.value, path + "." + entry.key)) return diff;
        }
        return std::nullopt;
    }
    if (actual.kind == Kind::array) {
        if (!expected.is_array()) return path + ": an array where JSON has " + expected.dump();
        if (expected.size() != actual.elements.size()) return path + ": array sizes differ";
        for (std::size_t i = 0; i < actual.elements.size(); ++i) {
            if (auto diff = difference(expected[i], actual.elements[i], path + "[" + std::to_string(i) + "]")) {
                return diff;
            }
        }
        return std::nullopt;
    }
    if (!is_tagged_leaf(expected)) return path + ": a scalar where JSON has " + expected.dump();
    const std::string type = expected["type"];
    const std::string text = expected["value"];
    if (type != tag_of(actual)) return path + ": type " + std::string(tag_of(actual)) + ", expected " + type;
    bool same = false;
    switch (actual.kind) {
        case Kind::string: same = actual.text == text; break;
        case Kind::boolean: same = (actual.boolean ? "true" : "false") == text; break;
        case Kind::integer: {
            std::int64_t wanted = 0;
            std::from_chars(text.data(), text.data() + text.size(), wanted);
            const auto integer = to_integer(actual);
            same = integer && integer->to_i64() == wanted;
            break;
        }
        case Kind::floating: {
            const double wanted = expected_float(text);
            const auto got = to_double(actual);
            same = got && ((std::isnan(wanted) && std::isnan(*got)) ||
                           (wanted == *got && std::signbit(wanted) == std::signbit(*got)));
            break;
        }
        case Kind::datetime: same = normalise_datetime(actual.text) == normalise_datetime(text); break;
        default: break;
    }
    if (!same) return path + ": value `" + actual.text + "`, expected " + text;
    return std::nullopt;
}

TEST(TomlConformance, valid_documents_decode_to_their_json_twins) {
    const auto cases = listed_cases("valid");
    ASSERT_GT(cases.size(), 200u);
    std::size_t passed = 0;
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        if (known_exceptions.contains(name)) continue;
        const std::string text = testing::read_file(suite_dir() / name);
        const std::string twin = testing::read_file(suite_dir() / (name.substr(0, name.size() - 5) + ".json"));
        const auto document = parse_document(text);
        if (!document) {
            ADD_FAILURE() << "refused: " << document.error().message;
            continue;
        }
        if (const auto refusal = decoder_refusal(*document)) {
            ADD_FAILURE() << "decoder refused: " << *refusal;
            continue;
        }
        if (const auto diff = difference(json::parse(twin), *document, "root")) {
            ADD_FAILURE() << *diff;
            continue;
        }
        ++passed;
    }
    std::cout << "valid cases passed: " << passed << "/" << cases.size() << "\n";
}

TEST(TomlConformance, invalid_documents_are_refused) {
    const auto cases = listed_cases("invalid");
    ASSERT_GT(cases.size(), 400u);
    std::size_t refused = 0;
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        if (known_exceptions.contains(name)) continue;
        const auto document = parse_document(testing::read_file(suite_dir() / name));
        if (document && !decoder_refusal(*document)) {
            ADD_FAILURE() << "accepted";
            continue;
        }
        if (!document) {
            // A refusal always says where: at a span, or, for a text in UTF-16, the whole text (a
            // quote of its first line would be mostly NUL escapes).
            EXPECT_TRUE(document.error().span.has_value() || document.error().message == utf16_text_message);
            EXPECT_FALSE(document.error().message.empty());
        }
        ++refused;
    }
    std::cout << "invalid cases refused: " << refused << "/" << cases.size() << "\n";
}

}  // namespace
}  // namespace merovan::toml
