#pragma once
// The Owner Center's look in the GUI toolkit: its palette as toolkit colours, the widget style of
// its windows' contents, text sizes and faces, and the two layout helpers its pages are built of
// (a band: a filled, bordered frame around its contents; a wrapping row of items).

#include "owner_center/owner_palette.hpp"
#include "render/colour.hpp"

#include <imgui.h>

#include <functional>
#include <string_view>

namespace merovan {

/// The faces the Owner Center draws with: the font for text of `points` points, bold or not. Without
/// a picker, or when it gives none, the toolkit's current font stands in, scaled.
struct OwnerFonts {
    std::function<ImFont*(float points, bool bold)> pick;
};

/// What every drawing function of the Owner Center receives: the faces it draws with, and the
/// longest picture side the board can show (an imported QR image is held to it).
struct OwnerUi {
    OwnerFonts fonts;
    int max_texture_size = 4096;
};

/// A named colour for the toolkit (opaque).
ImU32 owner_u32(OwnerColour colour);
ImVec4 owner_vec4(OwnerColour colour);
/// One of the board's colours for the toolkit (straight alpha, as the painter draws it).
ImVec4 colour_vec4(Colour colour);

/// The style of an Owner Center window's contents, for the scope's lifetime: text cream; widgets
/// stone at rest, sand hovered, gold pressed, with 1-point umber borders and square corners;
/// selections gold; the keyboard's focus mark cream; the page area ink; hints slate; scroll bars
/// rule on ink. Everything else keeps the toolkit's values.
class OwnerStyleScope {
public:
    OwnerStyleScope();
    ~OwnerStyleScope();
    OwnerStyleScope(const OwnerStyleScope&) = delete;
    OwnerStyleScope& operator=(const OwnerStyleScope&) = delete;
};

/// Text of the scope's lifetime drawn at `points` points, bold or not.
class TextSize {
public:
    TextSize(const OwnerUi& ui, float points, bool bold = false);
    ~TextSize();
    TextSize(const TextSize&) = delete;
    TextSize& operator=(const TextSize&) = delete;

private:
    float previous_scale_;
};

/// Text of the scope's lifetime drawn in a named colour.
class TextColour {
public:
    explicit TextColour(OwnerColour colour) { ImGui::PushStyleColor(ImGuiCol_Text, owner_vec4(colour)); }
    ~TextColour() { ImGui::PopStyleColor(); }
    TextColour(const TextColour&) = delete;
    TextColour& operator=(const TextColour&) = delete;
};

/// How a band looks: fill, border, inner margins and the least width of its contents.
struct BandLook {
    OwnerColour fill = OwnerColour::ink;
    OwnerColour border = OwnerColour::rule;
    float border_width = 0.0F;  // 0: no border
    float margin_x = 0.0F;      // inner margin, left and right
    float margin_y = 0.0F;      // inner margin, top and bottom
    float min_width = 0.0F;     // least width of the contents
};

/// A filled, bordered frame around what is drawn during its lifetime; texts wrap at its inner
/// width. Bands nest.
class Band {
public:
    explicit Band(const BandLook& look);
    /// A band of any colour, without a border (the margins and least width as in BandLook).
    Band(Colour fill, float margin_x, float margin_y, float min_width);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    /// The screen x of the contents' right edge (where a wrapping row ends).
    float content_right() const { return content_right_; }

private:
    Band(ImU32 fill, ImU32 border, const BandLook& look);

    ImU32 fill_;
    ImU32 border_;
    BandLook look_;  // its margins, least width and border width
    ImDrawList* draw_list_;
    ImDrawListSplitter splitter_;
    ImVec2 start_;
    float content_right_;
};

/// Items placed side by side, starting a new line when the next does not fit before `right`
/// (a screen x).
class WrapRow {
public:
    explicit WrapRow(float right) : right_(right) {}
    /// Call before each item with its width.
    void next(float width);

private:
    float right_;
    bool first_ = true;
};

/// About `points` of empty space below the last item (the item spacing counts towards it).
void vertical_space(float points);

/// The screen x at which the available width ends.
float available_right();

/// A vertical separator line as tall as the current row (place it with SameLine or a WrapRow).
void vertical_separator();

}  // namespace merovan
