#include "ui/board_textures.hpp"

#include "common/log.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

std::string_view texture_slot_name(TextureSlot slot) {
    switch (slot) {
        case TextureSlot::background: return "background";
        case TextureSlot::logo: return "logo";
        case TextureSlot::payment_zelle: return "payment_zelle";
        case TextureSlot::payment_cash_app: return "payment_cash_app";
        case TextureSlot::payment_venmo: return "payment_venmo";
        case TextureSlot::payment_paypal: return "payment_paypal";
        case TextureSlot::payment_custom: return "payment_custom";
    }
    return "unknown";
}

PictureSize slot_bound(const PictureBounds& bounds, TextureSlot slot) {
    switch (slot) {
        case TextureSlot::background: return bounds.background;
        case TextureSlot::logo: return bounds.logo;
        default: return bounds.payment;
    }
}

std::int64_t picture_budget_for(const PictureBounds& bounds) {
    std::int64_t largest = 0;
    for (const PictureSize bound : {bounds.background, bounds.logo, bounds.payment}) {
        // Sides clamped first, so the product cannot overflow.
        const std::int64_t width = std::clamp<std::int64_t>(bound.width, 1, picture_pixel_limit);
        const std::int64_t height = std::clamp<std::int64_t>(bound.height, 1, picture_pixel_limit);
        largest = std::max(largest, std::min(width * height, picture_pixel_limit));
    }
    return static_cast<std::int64_t>(texture_slot_count) * largest;
}

void BoardTextures::load_all_images(const AppConfig& config, const std::filesystem::path& config_path,
                                    int max_texture_size, const TextureSlots& slots) {
    const ResourceSearchFolders folders = process_search_folders(configuration_folder(config_path));
    if (slots[static_cast<std::size_t>(TextureSlot::background)])
        start(TextureSlot::background, config.branding.background_image, TextureFilter::linear, folders,
              max_texture_size);
    if (slots[static_cast<std::size_t>(TextureSlot::logo)])
        start(TextureSlot::logo, config.branding.logo_image, TextureFilter::linear, folders, max_texture_size);
}

void BoardTextures::load_payment_images(std::array<std::optional<PictureLoad>, 5> loads, const TextureSlots& slots) {
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const std::size_t index = static_cast<std::size_t>(TextureSlot::payment_zelle) + i;
        if (!slots[index]) continue;
        Slot& s = slots_[index];
        s.filter = TextureFilter::nearest;
        s.keep_on_failure = std::exchange(keep_on_failure_[index], false);
        s.pending = std::move(loads[i]);  // a reply still on its way for an older configuration is dropped
        if (!s.pending) show(index, nullptr);
    }
}

TextureSlots BoardTextures::update_bounds(const PictureBounds& bounds) {
    TextureSlots again{};
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const auto slot = static_cast<TextureSlot>(i);
        const Slot& s = slots_[i];
        // A load on its way decodes for the old bound; a slot without a picture has none to change.
        again[i] = s.pending.has_value() ||
                   (s.picture && needs_new_decode({s.picture->width, s.picture->height}, slot_bound(bounds_, slot),
                                                  slot_bound(bounds, slot)));
    }
    bounds_ = bounds;
    // Never lower: the pictures shown for a larger window are replaced one by one, each by a
    // smaller one that must fit beside the others while they are still held.
    budget_ = std::max(budget_, picture_budget_for(bounds));
    pictures_->set_budget(budget_);
    return again;
}

PicturePlace BoardTextures::place(TextureSlot slot) const {
    const SharedPicture& shown = slots_[static_cast<std::size_t>(slot)].picture;
    // The background is stretched over the board area whatever its shape: it is made at that size
    // on each side, for itself.
    if (slot == TextureSlot::background) return {bounds_.background, std::nullopt, shown, true};
    // The largest of the other places: a picture named in several of them is decoded once, for it.
    const PictureSize largest{std::max(bounds_.logo.width, bounds_.payment.width),
                              std::max(bounds_.logo.height, bounds_.payment.height)};
    return {slot_bound(bounds_, slot), largest, shown, false};
}

void BoardTextures::start(TextureSlot slot, const std::optional<std::string>& source, TextureFilter filter,
                          const ResourceSearchFolders& folders, int max_texture_size) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.filter = filter;
    s.keep_on_failure = std::exchange(keep_on_failure_[static_cast<std::size_t>(slot)], false);
    s.pending.reset();  // a reply still on its way for an older configuration is dropped
    if (!classify_image_source(source)) {
        show(static_cast<std::size_t>(slot), nullptr);
        return;
    }
    ImageRequest request;
    request.slot = std::string(texture_slot_name(slot));
    request.source = source;
    request.folders = folders;
    request.max_texture_size = max_texture_size;
    request.pictures = pictures_;
    request.place = place(slot);
    s.pending.emplace(start_image_load(std::move(request)));
}

void BoardTextures::show(std::size_t index, SharedPicture picture) {
    Slot& s = slots_[index];
    if (picture && picture == s.picture && s.texture) return;  // the same pixels: nothing to upload
    s.texture.reset();
    s.picture = std::move(picture);
    if (!s.picture) return;
    for (const Slot& other : slots_)
        if (&other != &s && other.picture == s.picture && other.filter == s.filter && other.texture) {
            s.texture = other.texture;
            return;
        }
    auto texture =
        std::make_shared<const GlTexture>(*s.picture, s.filter, texture_slot_name(static_cast<TextureSlot>(index)));
    if (*texture)
        s.texture = std::move(texture);
    else
        s.picture.reset();  // refused by the GL (logged): nothing shown, nothing held
}

bool BoardTextures::poll() {
    bool changed = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.pending) continue;
        auto reply = s.pending->try_receive();
        if (reply.status == OneShotStatus::waiting) continue;
        s.pending.reset();
        if (reply.status == OneShotStatus::closed)
            log::warn("merovan::app", "image load for " + std::string(texture_slot_name(static_cast<TextureSlot>(i))) +
                                          " ended without a reply");
        const TextureHandle before = s.texture ? s.texture->handle() : TextureHandle{};
        SharedPicture picture = reply.message ? std::move(*reply.message).value_or(nullptr) : nullptr;
        // The same picture for a new window size that could not be had: the one shown stays.
        const bool keep_shown = std::exchange(s.keep_on_failure, false);
        if (!picture && keep_shown && s.picture) continue;
        show(i, std::move(picture));
        changed = changed || (s.texture ? s.texture->handle() : TextureHandle{}) != before;
    }
    return changed;
}

std::optional<TextureHandle> BoardTextures::texture(TextureSlot slot) const {
    const auto& texture = slots_[static_cast<std::size_t>(slot)].texture;
    if (!texture) return std::nullopt;
    return texture->handle();
}

PaymentSlotTextures BoardTextures::payment_textures() const {
    PaymentSlotTextures textures;
    for (std::size_t i = 0; i < textures.size(); ++i)
        textures[i] = texture(static_cast<TextureSlot>(static_cast<std::size_t>(TextureSlot::payment_zelle) + i));
    return textures;
}

bool BoardTextures::loading() const {
    for (const Slot& s : slots_)
        if (s.pending) return true;
    return false;
}

}  // namespace merovan
