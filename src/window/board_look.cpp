/*
 * Brings fonts, style and pictures in line with the configuration and window size before a frame.
 * prepare_frame compares both with what it saw last and redoes only what changed; slow work goes
 * to workers whose results are picked up in later calls. The picture bounds are settled first,
 * because the loads that follow depend on them.
 */
#include "window/board_look.hpp"

#include "common/resource_path.hpp"
#include "donations/payment_card_image.hpp"
#include "layout/picture_places.hpp"
#include "render/font_ladder.hpp"
#include "ui/board_style.hpp"

#include <imgui.h>

#include <cmath>

namespace merovan {
namespace {

// Rounds up so that a picture is not decoded smaller than its place: 100.5 points at 1.5 pixels
// each is 150.75, giving 151. Zero, negative and NaN sides become 1.
PictureSize in_pixels(Vec2 points, Vec2 pixels_per_point) {
    const auto side = [](float value) {
        return std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(std::fmax(value, 0.0F))), 1);
    };
    return {side(points.x * pixels_per_point.x), side(points.y * pixels_per_point.y)};
}

}  // namespace

PictureBounds window_picture_bounds(Vec2 points, Vec2 pixels) {
    const PicturePlaceSizes places = compute_picture_place_sizes(points);
    // 800 points over 1600 pixels give a ratio of 2. A side without points uses 1 instead of
    // dividing by zero.
    const Vec2 ratio{points.x > 0.0F ? pixels.x / points.x : 1.0F, points.y > 0.0F ? pixels.y / points.y : 1.0F};
    return {in_pixels(places.background, ratio), in_pixels(places.logo, ratio), in_pixels(places.payment, ratio)};
}

// The font atlas belongs to the current ImGui context, which must therefore exist before this
// object is made.
BoardLook::BoardLook(int max_texture_size) : max_texture_size_(max_texture_size), fonts_(*ImGui::GetIO().Fonts) {}

void BoardLook::load_pictures(const AppConfig& config, const std::filesystem::path& config_path,
                              const TextureSlots& slots) {
    textures_.load_all_images(config, config_path, max_texture_size_, slots);
    PaymentPlaces places;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Relies on the payment slots standing next to each other in TextureSlot, from
        // payment_zelle on, in the same order as the places. Places of slots not asked for keep
        // their default.
        const auto slot = static_cast<TextureSlot>(static_cast<std::size_t>(TextureSlot::payment_zelle) + i);
        if (slots[static_cast<std::size_t>(slot)]) places[i] = textures_.place(slot);
    }
    textures_.load_payment_images(
        start_payment_card_loads(config.payments, process_search_folders(configuration_folder(config_path)),
                                 max_texture_size_, textures_.pictures(), places),
        slots);
}

bool BoardLook::prepare_frame(const AppConfig& config, const std::filesystem::path& config_path,
                              std::uint64_t generation, Vec2 window_points, std::optional<Vec2> window_pixels) {
    // The bounds follow the window's size, looked at only when it changed.
    const std::pair<Vec2, Vec2> window{window_points, window_pixels.value_or(window_points)};
    if (bounds_window_ != window) {
        bounds_window_ = window;
        bounds_ = window_picture_bounds(window.first, window.second);
    }
    // The stored generation is empty at first and so differs from any number, even 0: the first
    // call always installs everything.
    if (installed_generation_ != generation) {
        installed_generation_ = generation;
        fonts_.install_fonts(config.ui.font);
        style_ = compute_board_style(config.ui.theme);
        apply_board_style(ImGui::GetStyle(), style_);
        // The returned slots are ignored because all of them are loaded next.
        textures_.update_bounds(bounds_);
        load_pictures(config, config_path, every_texture_slot);
    } else if (textures_.bounds() != bounds_) {
        // Only slots that need decoding again for the new bounds are reloaded; a resize that
        // leaves the bounds equal does not get here.
        const TextureSlots again = textures_.update_bounds(bounds_);
        textures_.keep_shown_on_failure(again);
        load_pictures(config, config_path, again);
    }
    // Set before the rebuild request, so that a changed scale is taken into account in this same
    // call.
    fonts_.set_layout_scale(compute_layout_scale(window_points.x, window_points.y));
    // A new atlas is baked on a worker while the board keeps drawing with the one in use.
    const bool new_fonts = fonts_.rebuild_in_background(max_texture_size_);
    if (new_fonts) fonts_.upload_texture();
    textures_.poll();
    return new_fonts;
}

}  // namespace merovan
