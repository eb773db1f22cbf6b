#pragma once
// The pairing request's own record (the Remote page): the request START PAIRING started
// (press_start_pairing), how it reaches the service, and the pairing message. What an answer does
// to the working copy and the message is the page model's table (remote/remote_page_model.hpp);
// while the request runs a quick repaint is asked for.

#include "common/one_shot.hpp"
#include "owner_center/page_record.hpp"
#include "remote/pairing.hpp"
#include "remote/remote_protocol.hpp"

#include <optional>
#include <string>

namespace merovan {

struct PairingRecord final : PageRecord {
    std::optional<OneShotReceiver<PairingMessage>> receiver;  // the running request; none when idle
    RemoteTransport transport;           // how the request reaches the service (tests trust their own certificate)
    std::optional<std::string> message;  // the pairing card's message

    PagePoll poll(AppConfig& working) override;
    bool busy() const override { return receiver.has_value(); }
    void clear() override;
};

}  // namespace merovan
