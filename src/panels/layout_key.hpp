#pragma once
// Keys of the panels' kept layouts. A layout is made again only when its key changes, and the key
// is a digest of everything the layout is made from: the fonts it is measured with (their
// generation: every key starts from it, so a new bake of the fonts lays every text out again), its
// texts by their digests (text/text_digest), its rectangle and sizes by whole tenths of a point,
// its colours and switches. A frame whose inputs did not change therefore paints the kept layout:
// it neither measures, shapes nor allocates.

#include "render/colour.hpp"
#include "render/geometry.hpp"
#include "render/painter.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

namespace merovan {

/// A digest built from the inputs of one layout, one value at a time.
class LayoutKey {
public:
    /// A key for a layout measured by `fonts`, starting from their font generation.
    explicit LayoutKey(const TextMeasurer& fonts);

    /// Adds a text by its digest.
    LayoutKey& text(std::string_view value);
    /// Adds a length or size, in whole tenths of a point.
    LayoutKey& number(float points);
    /// Adds a rectangle's four edges in whole tenths of a point.
    LayoutKey& rect(const Rect& value);
    /// Adds a colour's four channels.
    LayoutKey& colour(Colour value);
    /// Adds a plain number (a switch, a count, an enumerator).
    LayoutKey& value(std::uint64_t value);
    /// The key.
    std::uint64_t digest() const;

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

/// A layout kept with the key it was made for.
template <class Layout>
struct KeptLayout {
    bool filled = false;
    std::uint64_t key = 0;
    Layout layout;
};

/// The kept layout, made again by `make()` only when `key` differs from the one it was made for.
template <class Layout, class Make>
const Layout& kept_layout(KeptLayout<Layout>& kept, std::uint64_t key, Make&& make) {
    if (!kept.filled || kept.key != key) {
        kept.layout = std::forward<Make>(make)();
        kept.key = key;
        kept.filled = true;
    }
    return kept.layout;
}

/// The same, made again by `remake(layout)` in the memory of the one kept, for a layout that
/// changes often (the clock every second).
template <class Layout, class Remake>
const Layout& kept_layout_in_place(KeptLayout<Layout>& kept, std::uint64_t key, Remake&& remake) {
    if (!kept.filled || kept.key != key) {
        std::forward<Remake>(remake)(kept.layout);
        kept.key = key;
        kept.filled = true;
    }
    return kept.layout;
}

}  // namespace merovan
