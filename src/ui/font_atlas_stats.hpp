#pragma once
// What a bake of the board's font atlas produced.

namespace merovan {

struct FontAtlasStats {
    int width = 0;  // texture size in pixels
    int height = 0;
    double build_ms = 0.0;  // time to bake, in milliseconds (CPU; the upload is not counted)
    int sizes = 0;          // sizes baked, all families together
    float scale = 0.0F;     // layout scale baked for
    bool fallback = false;  // the toolkit's own font stands in
};

}  // namespace merovan
