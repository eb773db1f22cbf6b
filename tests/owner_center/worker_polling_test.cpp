/*
 * Plays the part of the background workers by hand, with no thread: a test puts the receiving end
 * of a one-shot channel into a page record of an opened state, then answers, drops or holds the
 * sending end and polls. The poll takes whatever has arrived, writes it into that record or the
 * working copy, and returns whether a quick repaint is wanted. A record counts as busy while it
 * holds a receiver, so the tests check that a receiver is gone once its channel has answered or
 * closed.
 */
#include "owner_center/worker_polling.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

// Builds a state whose editor has been toggled open once. The onboarding flag is set before the
// state is made, since a config without it would bring up the guided setup instead of the pages.
OwnerCenterState opened() {
    AppConfig config;
    config.onboarding_completed = true;
    OwnerCenterState state = make_owner_center_state(config, "c.toml");
    toggle_open(state, config);
    return state;
}

TEST(WorkerPolling, a_running_zip_lookup_asks_for_nothing_and_a_running_qr_import_for_a_quick_repaint) {
    OwnerCenterState state = opened();
    // The sender has to stay in scope until after the poll: destroying it would close the channel,
    // and the poll would then report a disconnected worker instead of a running one.
    auto [zip_sender, zip_receiver] = make_one_shot<ZipLookupMessage>();
    state.zip_lookup.receiver.emplace(std::move(zip_receiver));
    // False although the lookup is busy: a waiting ZIP lookup does not ask for a repaint through
    // this return value.
    EXPECT_FALSE(poll_owner_center_workers(state));
    EXPECT_TRUE(state.zip_lookup.busy());
    EXPECT_FALSE(state.zip_lookup.message.has_value());

    auto [qr_sender, qr_receiver] = make_one_shot<QrImportMessage>();
    state.qr_import.receiver.emplace(std::move(qr_receiver));
    // The ZIP lookup is still waiting here too, so the changed answer comes from the QR import
    // alone.
    EXPECT_TRUE(poll_owner_center_workers(state));
}

TEST(WorkerPolling, zip_lookup_results) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. The sender is
        // passed as an rvalue since sending uses it up.
        void (*answer)(OneShotSender<ZipLookupMessage>&&);
        const char* message;
    };
    const Case cases[] = {
        {"found",
         [](OneShotSender<ZipLookupMessage>&& s) {
             // The ZIP code goes into the success message, while the name and the coordinates go
             // into the working location.
             std::move(s).send(ZipLookupResult{"11213", "Brooklyn, NY 11213", 40.671, -73.936});
         },
         "Updated location from ZIP 11213"},
        {"failed",
         [](OneShotSender<ZipLookupMessage>&& s) {
             // The worker's own error text ends up behind the prefix "ZIP lookup failed: ".
             std::move(s).send(std::unexpected(std::string("unexpected response: empty places[]")));
         },
         "ZIP lookup failed: unexpected response: empty places[]"},
        {"worker gone", [](OneShotSender<ZipLookupMessage>&& s) { auto dropped = std::move(s); },
         "ZIP lookup failed: disconnected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerCenterState state = opened();
        // Differs from the New York default location, so a lookup that also touched the time zone
        // would show up below.
        state.timezone_text = "America/Chicago";
        // Cleared first, so that a true value after the poll can only have been set by the poll.
        state.release_active_field = false;
        auto [sender, receiver] = make_one_shot<ZipLookupMessage>();
        state.zip_lookup.receiver.emplace(std::move(receiver));
        // The channel is settled before the poll. In the "worker gone" case the lambda's local
        // sender is destroyed as the lambda returns, which leaves the receiver with a closed
        // channel and no answer.
        c.answer(std::move(sender));
        EXPECT_FALSE(poll_owner_center_workers(state));
        EXPECT_FALSE(state.zip_lookup.receiver.has_value());
        EXPECT_FALSE(state.zip_lookup.busy());
        EXPECT_EQ(state.zip_lookup.message, c.message);
        // Compared through a string_view because == on two char pointers would compare addresses,
        // not text.
        const bool found = std::string_view(c.name) == "found";
        EXPECT_EQ(state.working.location.name, found ? "Brooklyn, NY 11213" : "New York, NY");
        EXPECT_EQ(state.working.location.zip_code, found ? "11213" : "");
        // Exact comparison of doubles works here because the value is stored as it was sent, or
        // left at its default, with no arithmetic in between.
        EXPECT_EQ(state.working.location.latitude, found ? 40.671 : 40.7128);
        EXPECT_EQ(state.working.location.elevation_meters, 10.0);  // other location keys untouched
        EXPECT_EQ(state.timezone_text, "America/Chicago");         // and the zone too
        // Only a result that rewrote the location asks for the active field to be let go. ImGui
        // keeps its own copy of the text being edited, and that copy could otherwise replace the
        // new value.
        EXPECT_EQ(state.release_active_field, found);
    }
}

TEST(WorkerPolling, qr_import_results) {
    // Imported image into the target account.
    OwnerCenterState state = opened();
    auto [sender, receiver] = make_one_shot<QrImportMessage>();
    state.qr_import.receiver.emplace(std::move(receiver));
    // The target says which account receives the image. It is set along with the receiver, and the
    // poll clears both.
    state.qr_import.target = PaymentMethod::venmo;
    std::move(sender).send(std::string("data:image/png;base64,AAAA"));
    EXPECT_FALSE(poll_owner_center_workers(state));
    EXPECT_EQ(state.working.payments.venmo.qr_image_data, "data:image/png;base64,AAAA");
    EXPECT_EQ(state.qr_import.message, "QR image imported. Select Save changes to apply it.");
    EXPECT_FALSE(state.qr_import.target.has_value());
    EXPECT_FALSE(state.qr_import.receiver.has_value());

    // A failure keeps the account's previous image.
    auto [failing, failing_receiver] = make_one_shot<QrImportMessage>();
    state.qr_import.receiver.emplace(std::move(failing_receiver));
    // Needed again because the first poll cleared the target along with its receiver.
    state.qr_import.target = PaymentMethod::venmo;
    std::move(failing).send(std::unexpected(std::string("QR image is larger than 8 MB.")));
    poll_owner_center_workers(state);
    EXPECT_EQ(state.working.payments.venmo.qr_image_data, "data:image/png;base64,AAAA");
    // Unlike a ZIP failure, the worker's text is shown as it is, without a prefix.
    EXPECT_EQ(state.qr_import.message, "QR image is larger than 8 MB.");
    EXPECT_FALSE(state.qr_import.target.has_value());

    // An image arriving after the target was cleared is dropped without a message.
    auto [late, late_receiver] = make_one_shot<QrImportMessage>();
    // No target is set this time: the failed import above has already cleared it.
    state.qr_import.receiver.emplace(std::move(late_receiver));
    // Removes the earlier failure text, so the check below proves that the late image wrote no
    // message.
    state.qr_import.message.reset();
    std::move(late).send(std::string("data:image/png;base64,BBBB"));
    poll_owner_center_workers(state);
    EXPECT_FALSE(state.qr_import.message.has_value());
    EXPECT_EQ(state.working.payments.venmo.qr_image_data, "data:image/png;base64,AAAA");

    // A worker that ends without an answer was interrupted.
    auto [gone, gone_receiver] = make_one_shot<QrImportMessage>();
    state.qr_import.receiver.emplace(std::move(gone_receiver));
    { auto dropped = std::move(gone); }
    poll_owner_center_workers(state);
    // The target is empty here as well, yet an interruption is still reported; only the late image
    // stayed silent.
    EXPECT_EQ(state.qr_import.message, "QR image import was interrupted.");
}

// One poll of the window goes through every page record of the state: each answered worker is
// taken in the same frame, into its own record.
TEST(WorkerPolling, one_poll_takes_the_answer_of_every_page_worker) {
    OwnerCenterState state = opened();
    state.release_active_field = false;
    auto [zip, zip_receiver] = make_one_shot<ZipLookupMessage>();
    auto [qr, qr_receiver] = make_one_shot<QrImportMessage>();
    auto [pairing, pairing_receiver] = make_one_shot<PairingMessage>();
    auto [dialog, dialog_receiver] = make_one_shot<FileDialogAnswer>();
    state.zip_lookup.receiver.emplace(std::move(zip_receiver));
    state.qr_import.receiver.emplace(std::move(qr_receiver));
    state.qr_import.target = PaymentMethod::zelle;
    state.pairing.receiver.emplace(std::move(pairing_receiver));
    state.file_dialog.pending.emplace(std::move(dialog_receiver));
    // Names the field that opened the dialog; the chosen path is later fetched under this same
    // name.
    state.file_dialog.requester = "logo_image";
    EXPECT_TRUE(state.zip_lookup.busy() && state.qr_import.busy() && state.pairing.busy() && state.file_dialog.busy());
    EXPECT_TRUE(poll_owner_center_workers(state));  // nothing answered yet: quick repaints

    std::move(zip).send(std::unexpected(std::string("no place")));
    std::move(qr).send(std::unexpected(std::string("QR image must be a PNG or JPEG.")));
    std::move(pairing).send(std::unexpected(std::string("pairing request failed: x")));
    std::move(dialog).send(std::optional<std::string>("/srv/logo.png"));
    EXPECT_FALSE(poll_owner_center_workers(state));
    // Goes through the records by their common base, so it also covers those that this test gave
    // no worker.
    for (PageRecord* record : page_records(state)) EXPECT_FALSE(record->busy());
    EXPECT_EQ(state.zip_lookup.message, "ZIP lookup failed: no place");
    EXPECT_EQ(state.qr_import.message, "QR image must be a PNG or JPEG.");
    // The page's prefix and the worker's own text are simply joined, which is why pairing is
    // mentioned twice.
    EXPECT_EQ(state.pairing.message, "Pairing failed: pairing request failed: x");
    EXPECT_EQ(take_chosen_file(state.file_dialog, "logo_image"), "/srv/logo.png");
    // The failed ZIP lookup leaves this flag alone, as the table test shows.
    EXPECT_TRUE(state.release_active_field);  // the chosen path is about to be written by its button
}

// The pairing request's answer is taken while the editor is open; the page model decides what it
// does to the working copy (its own tests hold the table), here only its receiver's life.
TEST(WorkerPolling, a_pairing_answer_is_taken_once_and_its_receiver_dropped) {
    OwnerCenterState state = opened();
    auto [sender, receiver] = make_one_shot<PairingMessage>();
    state.pairing.receiver.emplace(std::move(receiver));
    EXPECT_TRUE(poll_owner_center_workers(state));  // waiting: a quick repaint
    EXPECT_TRUE(state.pairing.receiver.has_value());
    // The second value becomes the board token and the third is the code shown to the owner.
    std::move(sender).send(PairingResult{"b-1", "t-1", "482-113", "soon"});
    EXPECT_FALSE(poll_owner_center_workers(state));
    EXPECT_FALSE(state.pairing.receiver.has_value());
    EXPECT_EQ(state.working.remote_management.board_token, "t-1");
    // The token reaches only the working copy; the saved configuration stays as it was.
    EXPECT_EQ(state.saved.remote_management.board_token, "");
    ASSERT_TRUE(state.pairing.message.has_value());
    // Only the first line is checked, so the wording after the code may change freely.
    EXPECT_TRUE(state.pairing.message->starts_with("PAIRING CODE: 482-113\n"));

    auto [gone, gone_receiver] = make_one_shot<PairingMessage>();
    state.pairing.receiver.emplace(std::move(gone_receiver));
    { auto dropped = std::move(gone); }
    poll_owner_center_workers(state);
    EXPECT_FALSE(state.pairing.receiver.has_value());
    EXPECT_EQ(state.pairing.message, "Pairing request was interrupted.");
}

}  // namespace
}  // namespace merovan
