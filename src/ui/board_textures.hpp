#pragma once
// The board's seven picture slots as GL textures: background, logo and one QR picture per payment
// method. Pictures are loaded off the UI thread (images/image_source.hpp; the payment pictures are
// made by the donations library, which hands its loads over) and uploaded when their reply arrives; until then a slot
// keeps its previous picture, so a configuration apply never blanks the board while a download runs. A reply without a
// picture (a failure, already logged) empties the slot.
//
// Every load decodes through the slots' one PictureCache (pictures()). A slot holds its decoded
// picture for as long as it shows it, so the picture's pixels count against the cache's total
// budget until the slot shows another picture or none, and a file or picture bytes named again
// (another slot, or the next configuration) are shared instead of decoded. Slots whose replies hold the same picture
// with the same filtering draw one texture, and a slot whose new reply is the picture it already
// shows keeps its texture as it is.
//
// Each slot decodes its picture no larger than its place shows it on the current display (the
// bounds, set from the window's size: layout/picture_places.hpp), and the budget of all pictures
// is seven pictures at the largest bound, so the seven places always fit. The picture a slot shows
// does not count against its replacement (images/picture_cache.hpp). A new window size that
// changes the bounds names the slots to load again: those whose picture no longer fits, or was
// shrunk to a bound that changed (images/picture_fit.hpp), and those whose load is still on its
// way. A load a newer one replaces is dropped, which stops it (images/image_source.hpp).

#include "config/app_config.hpp"
#include "images/image_source.hpp"
#include "ui/texture.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace merovan {

enum class TextureSlot : std::uint8_t {
    background,
    logo,
    payment_zelle,
    payment_cash_app,
    payment_venmo,
    payment_paypal,
    payment_custom,
};

inline constexpr std::size_t texture_slot_count = 7;

/// The slot's name ("background", "logo", "payment_zelle", ...), as log lines name it.
std::string_view texture_slot_name(TextureSlot slot);

/// A picture on its way from a worker: the picture, or nothing (a failure, already logged).
using PictureLoad = OneShotReceiver<std::optional<SharedPicture>>;

/// A choice of slots, in slot order.
using TextureSlots = std::array<bool, texture_slot_count>;

/// Every slot.
inline constexpr TextureSlots every_texture_slot{true, true, true, true, true, true, true};

/// The largest size, in pixels, each kind of place shows a picture at.
struct PictureBounds {
    PictureSize background = unlimited_picture_bound;
    PictureSize logo = unlimited_picture_bound;
    PictureSize payment = unlimited_picture_bound;  // every payment slot

    bool operator==(const PictureBounds&) const = default;
};

/// The bound of a slot's place.
PictureSize slot_bound(const PictureBounds& bounds, TextureSlot slot);

/// The budget of all pictures for `bounds`: seven pictures at the largest bound, each bound counted
/// at most at the per-picture limit (16,777,216 pixels).
std::int64_t picture_budget_for(const PictureBounds& bounds);

/// The pictures of the five payment slots, in PaymentMethod order (zelle, cash_app, venmo, paypal, custom).
using PaymentSlotTextures = std::array<std::optional<TextureHandle>, 5>;

class BoardTextures {
public:
    /// Starts loading the background and logo of `config` where `slots` says (relative files are
    /// looked for from the folder of `config_path`); pictures above `max_texture_size` on a side
    /// are refused. A slot without a source is emptied at once. Loads of an earlier call still
    /// running for those slots are dropped.
    void load_all_images(const AppConfig& config, const std::filesystem::path& config_path, int max_texture_size,
                         const TextureSlots& slots = every_texture_slot);

    /// Takes over the loads of the payment slots `slots` names, in PaymentMethod order; their
    /// pictures are drawn with nearest filtering, so a QR code's modules stay sharp. A named slot
    /// without a load is emptied at once. Called after load_all_images.
    void load_payment_images(std::array<std::optional<PictureLoad>, 5> loads,
                             const TextureSlots& slots = every_texture_slot);

    /// Sets the bounds the next loads decode for, and the budget of all pictures
    /// (picture_budget_for; it never falls below what it was for a larger window, so the pictures
    /// of the larger window and their smaller replacements fit together). Returns the slots to load
    /// again for them (above).
    TextureSlots update_bounds(const PictureBounds& bounds);

    /// The next loads of `slots` are the same pictures again for a new window size: one that fails
    /// leaves the slot showing the picture it has (a load for a new configuration that fails empties
    /// its slot).
    void keep_shown_on_failure(const TextureSlots& slots) { keep_on_failure_ = slots; }

    const PictureBounds& bounds() const { return bounds_; }

    /// Where a load for `slot` puts its picture: the slot's bound, the largest bound of the logo and
    /// payment slots (a picture several of them name is decoded once, at that size, and shrunk for
    /// the others), the picture the slot shows now, and for the background that it is stretched
    /// over its bound (made at that size on each side, for itself).
    PicturePlace place(TextureSlot slot) const;

    /// Takes the replies that have arrived and uploads their pictures (UI thread, GL context
    /// current, between frames). True when a slot changed.
    bool poll();

    /// The picture of a slot, if it has one.
    std::optional<TextureHandle> texture(TextureSlot slot) const;

    /// The five payment slots' pictures.
    PaymentSlotTextures payment_textures() const;

    /// True while a picture is still on its way.
    bool loading() const;

    /// The decoded pictures the slots share, and their budget; the payment loads decode through it too.
    const std::shared_ptr<PictureCache>& pictures() const { return pictures_; }

private:
    struct Slot {
        std::shared_ptr<const GlTexture> texture;  // shared by the slots that show one picture alike
        SharedPicture picture;                     // what the texture shows, held while it shows it
        TextureFilter filter = TextureFilter::linear;
        std::optional<PictureLoad> pending;
        bool keep_on_failure = false;  // the pending load is the shown picture for a new window size
    };
    void show(std::size_t index, SharedPicture picture);
    void start(TextureSlot slot, const std::optional<std::string>& source, TextureFilter filter,
               const ResourceSearchFolders& folders, int max_texture_size);

    std::shared_ptr<PictureCache> pictures_ = std::make_shared<PictureCache>();
    PictureBounds bounds_;
    std::int64_t budget_ = 0;         // pixels: the largest budget any window size asked for
    TextureSlots keep_on_failure_{};  // for the next loads (keep_shown_on_failure)
    std::array<Slot, texture_slot_count> slots_;
};

}  // namespace merovan
