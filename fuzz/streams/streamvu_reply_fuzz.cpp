// The StreamVu viewer service's two replies and the address a player reply names, and the link id
// of a player page. Checks: a reply the board's strict reader takes is one nlohmann's reader takes
// too, with the same members; an error is one short UTF-8 line; the stream address is pathstream
// itself or "https://" + domain + "/" + the path, as documented, or one of the documented refusals;
// a link id is a trimmed part of the address of at least 32 bytes with a "-".

#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "fuzz_check.hpp"
#include "streams/stream_resolution.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace merovan {
namespace {

void check_error(const std::string& error) {
    FUZZ_CHECK(is_valid_utf8(error));
    FUZZ_CHECK(error.find('\n') == std::string::npos);
    FUZZ_CHECK(error.size() <= 600);
}

// The object nlohmann's reader makes of the body, when it makes one.
std::optional<nlohmann::json> lenient_object(std::string_view body) {
    nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void check_address(const StreamVuPlayer& player) {
    const auto address = streamvu_stream_address(player);
    if (lower(player.usetoken) == "yes") {
        FUZZ_CHECK(!address && address.error() == "tokenized StreamVu HLS is not supported for native playback");
        return;
    }
    if (lower(player.pathstream.substr(0, 4)) == "http") {
        FUZZ_CHECK(address && *address == player.pathstream);
        return;
    }
    if (lower(player.streamserver) != "svucdna") {
        FUZZ_CHECK(!address && address.error() == "unsupported StreamVu streamserver '" + player.streamserver + "'");
        return;
    }
    if (!player.svucdnadomain) {
        FUZZ_CHECK(!address && address.error() == "missing svucdnadomain");
        return;
    }
    FUZZ_CHECK(address.has_value());
    const std::string head = "https://" + *player.svucdnadomain + "/";
    FUZZ_CHECK(address->starts_with(head));
    const std::string_view path = std::string_view(*address).substr(head.size());
    FUZZ_CHECK(!path.starts_with('/'));
    FUZZ_CHECK(player.pathstream.ends_with(path));
    FUZZ_CHECK(player.pathstream.find_first_not_of('/') == player.pathstream.size() - path.size() ||
               (path.empty() && player.pathstream.find_first_not_of('/') == std::string::npos));
}

}  // namespace
}  // namespace merovan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view body = fuzz::input_text(data, size);

    const auto link = read_streamvu_link_reply(body);
    if (link) {
        const auto object = lenient_object(body);
        FUZZ_CHECK(object.has_value());
        FUZZ_CHECK(object->contains("playeruuid") && (*object)["playeruuid"] == *link);
    } else {
        check_error(link.error());
    }

    const auto player = read_streamvu_player_reply(body);
    if (player) {
        const auto object = lenient_object(body);
        FUZZ_CHECK(object.has_value());
        FUZZ_CHECK((*object)["usetoken"] == player->usetoken);
        FUZZ_CHECK((*object)["streamserver"] == player->streamserver);
        FUZZ_CHECK((*object)["pathstream"] == player->pathstream);
        FUZZ_CHECK(object->contains("svucdnadomain") == player->svucdnadomain.has_value());
        if (player->svucdnadomain) FUZZ_CHECK((*object)["svucdnadomain"] == *player->svucdnadomain);
        check_address(*player);
    } else {
        check_error(player.error());
    }

    if (const auto id = streamvu_link_id(body)) {
        FUZZ_CHECK(id->size() >= 32 && id->find('-') != std::string::npos);
        FUZZ_CHECK(trim(*id) == *id);
        FUZZ_CHECK(body.find(*id) != std::string_view::npos);
    }
    return 0;
}
