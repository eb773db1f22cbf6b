#include "window/board_look.hpp"

#include "common/resource_path.hpp"
#include "donations/payment_card_image.hpp"
#include "render/font_ladder.hpp"
#include "ui/board_style.hpp"

#include <imgui.h>

namespace merovan {

BoardLook::BoardLook(int max_texture_size) : max_texture_size_(max_texture_size), fonts_(*ImGui::GetIO().Fonts) {}

bool BoardLook::prepare_frame(const AppConfig& config, const std::filesystem::path& config_path,
                              std::uint64_t generation, Vec2 window_points) {
    if (installed_generation_ != generation) {
        installed_generation_ = generation;
        fonts_.install_fonts(config.ui.font);
        style_ = compute_board_style(config.ui.theme);
        apply_board_style(ImGui::GetStyle(), style_);
        textures_.load_all_images(config, config_path, max_texture_size_);
        textures_.load_payment_images(
            start_payment_card_loads(config.payments, process_search_folders(configuration_folder(config_path)),
                                     max_texture_size_, textures_.pictures()));
    }
    fonts_.set_layout_scale(compute_layout_scale(window_points.x, window_points.y));
    // A new atlas is baked on a worker while the board keeps drawing with the one in use.
    const bool new_fonts = fonts_.rebuild_in_background(max_texture_size_);
    if (new_fonts) fonts_.upload_texture();
    textures_.poll();
    return new_fonts;
}

}  // namespace merovan
