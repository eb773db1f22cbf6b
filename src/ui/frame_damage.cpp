#include "ui/frame_damage.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace merovan {
namespace {

// A fast 64-bit digest for comparing a frame's commands with the last frame's: every word moves
// the state through a multiply and a shift, so the order of the words counts. Not a cryptographic
// hash: it only has to tell apart what a board draws in two frames running.
class Digest {
public:
    void add(std::uint64_t word) {
        state_ = (state_ ^ word) * 0x9E3779B97F4A7C15ULL;
        state_ ^= state_ >> 29;
    }
    void add_bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            add(word);
        }
        std::uint64_t tail = size;  // the length goes in with the last bytes
        for (; i < size; ++i) tail = (tail << 8) | bytes[i];
        add(tail);
    }
    std::uint64_t value() const { return state_; }

private:
    std::uint64_t state_ = 0xCBF29CE484222325ULL;
};

constexpr std::uint64_t pack(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// The back end turns floats into scissor pixels by truncation towards zero, as a C cast does.
int truncated(float v) {
    if (!(v > static_cast<float>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (!(v < static_cast<float>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

int floor_to_int(float v) { return truncated(std::floor(v)); }
int ceil_to_int(float v) { return truncated(std::ceil(v)); }

DrawCommandTrace trace_command(const ImDrawList& list, const ImDrawCmd& cmd, const ImDrawData& data, int width,
                               int height) {
    const PixelRect whole{0, 0, width, height};
    Digest digest;
    digest.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cmd.TextureId)));
    if (cmd.UserCallback != nullptr) {
        // A callback may paint anything anywhere: it damages the whole frame when it changes.
        digest.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cmd.UserCallback)));
        digest.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cmd.UserCallbackData)));
        return {digest.value(), whole};
    }
    const PixelRect scissor = scissor_pixels(cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w,
                                             data.DisplayPos.x, data.DisplayPos.y, data.FramebufferScale.x,
                                             data.FramebufferScale.y, width, height);
    digest.add(pack(scissor.x0, scissor.y0));
    digest.add(pack(scissor.x1, scissor.y1));
    if (cmd.ElemCount == 0 || scissor.empty()) return {digest.value(), {}};

    // The command's vertices are one run of the list's vertex buffer: from its smallest index to its
    // largest, counted from its vertex offset.
    const ImDrawIdx* indices = list.IdxBuffer.Data + cmd.IdxOffset;
    ImDrawIdx lowest = std::numeric_limits<ImDrawIdx>::max();
    ImDrawIdx highest = 0;
    for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
        lowest = std::min(lowest, indices[i]);
        highest = std::max(highest, indices[i]);
    }
    // Indices relative to the run, four to a word.
    std::uint64_t word = 0;
    for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
        word = (word << 16) | static_cast<std::uint16_t>(indices[i] - lowest);
        if ((i & 3U) == 3U) {
            digest.add(word);
            word = 0;
        }
    }
    digest.add(word ^ (static_cast<std::uint64_t>(cmd.ElemCount) << 48));

    const std::size_t first = cmd.VtxOffset + lowest;
    const std::size_t count = static_cast<std::size_t>(highest - lowest) + 1;
    if (first + count > static_cast<std::size_t>(list.VtxBuffer.Size)) return {digest.value(), scissor};
    const ImDrawVert* vertices = list.VtxBuffer.Data + first;
    digest.add_bytes(vertices, count * sizeof(ImDrawVert));
    float min_x = vertices[0].pos.x;
    float min_y = vertices[0].pos.y;
    float max_x = min_x;
    float max_y = min_y;
    for (std::size_t i = 1; i < count; ++i) {
        min_x = std::min(min_x, vertices[i].pos.x);
        min_y = std::min(min_y, vertices[i].pos.y);
        max_x = std::max(max_x, vertices[i].pos.x);
        max_y = std::max(max_y, vertices[i].pos.y);
    }
    // A triangle paints the pixels whose centres it covers: all of them lie within the vertices'
    // bounds, widened by a pixel for safety.
    const float ox = data.DisplayPos.x;
    const float oy = data.DisplayPos.y;
    const float sx = data.FramebufferScale.x;
    const float sy = data.FramebufferScale.y;
    const PixelRect touched{floor_to_int((min_x - ox) * sx) - 1, floor_to_int((min_y - oy) * sy) - 1,
                            ceil_to_int((max_x - ox) * sx) + 1, ceil_to_int((max_y - oy) * sy) + 1};
    return {digest.value(), intersect(scissor, touched)};
}

}  // namespace

PixelRect scissor_pixels(float clip_x, float clip_y, float clip_z, float clip_w, float offset_x, float offset_y,
                         float scale_x, float scale_y, int width, int height) {
    const float min_x = (clip_x - offset_x) * scale_x;
    const float min_y = (clip_y - offset_y) * scale_y;
    const float max_x = (clip_z - offset_x) * scale_x;
    const float max_y = (clip_w - offset_y) * scale_y;
    if (!(max_x > min_x) || !(max_y > min_y)) return {};  // the back end skips such a command
    // glScissor(x, fb_height - max_y, max_x - min_x, max_y - min_y), every value truncated; its rows
    // count from the bottom.
    const int x = truncated(min_x);
    const int w = truncated(max_x - min_x);
    const int y_from_bottom = truncated(static_cast<float>(height) - max_y);
    const int h = truncated(max_y - min_y);
    const PixelRect scissor{x, height - y_from_bottom - h, x + w, height - y_from_bottom};
    return intersect(scissor, PixelRect{0, 0, width, height});
}

void trace_draw_commands(const ImDrawData& data, int width, int height, std::vector<DrawCommandTrace>& out) {
    out.clear();
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) out.push_back(trace_command(list, cmd, data, width, height));
    }
}

void compare_traces(const std::vector<DrawCommandTrace>& before, const std::vector<DrawCommandTrace>& now,
                    std::vector<PixelRect>& damage) {
    std::size_t start = 0;
    while (start < before.size() && start < now.size() && before[start] == now[start]) ++start;
    std::size_t end_before = before.size();
    std::size_t end_now = now.size();
    while (end_before > start && end_now > start && before[end_before - 1] == now[end_now - 1]) {
        --end_before;
        --end_now;
    }
    if (end_before - start == end_now - start) {
        // The same commands, some of them changed: each changed pair damages its own pixels.
        for (std::size_t i = start; i < end_now; ++i) {
            if (before[i] == now[i]) continue;
            damage.push_back(before[i].pixels);
            damage.push_back(now[i].pixels);
        }
        return;
    }
    // Commands came or went: everything between the common start and end is damaged.
    for (std::size_t i = start; i < end_before; ++i) damage.push_back(before[i].pixels);
    for (std::size_t i = start; i < end_now; ++i) damage.push_back(now[i].pixels);
}

const std::vector<PixelRect>& FrameDamage::update(const ImDrawData& data, const FrameBasis& basis) {
    trace_draw_commands(data, basis.width, basis.height, now_);
    damage_.clear();
    if (basis_ != basis) {
        damage_.push_back(PixelRect{0, 0, basis.width, basis.height});
        basis_ = basis;
    } else {
        compare_traces(before_, now_, damage_);
    }
    merge_damage(damage_, most_rectangles);
    std::swap(before_, now_);
    return damage_;
}

}  // namespace merovan
