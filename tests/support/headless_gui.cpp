/*
 * Runs ImGui frames without a renderer and plays the user by setting the input state between them.
 * A click looks up its target in the item log filled by the latest frame, then points, presses and
 * releases with a frame for each, because the toolkit takes in changed input only when a new frame
 * starts. The `draw` passed in therefore runs several times for one click and has to submit the
 * target each time.
 */
#include "support/headless_gui.hpp"

#include <gtest/gtest.h>

namespace merovan::testing {

HeadlessGui::HeadlessGui(ImVec2 display) : context_(ImGui::CreateContext()) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = display;
    io.DeltaTime = 1.0F / 60.0F;
    // Maps each key to itself, so that press() can index KeysDown by an ImGuiKey.
    for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // NewFrame needs a built font atlas; asking for its pixels builds it, though they are not used
    // here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
}

HeadlessGui::~HeadlessGui() { ImGui::DestroyContext(context_); }

void HeadlessGui::frame(const std::function<void()>& draw) {
    ImGui::SetCurrentContext(context_);
    ImGui::NewFrame();
    draw();
    ImGui::Render();
}

bool HeadlessGui::click(std::string_view label, const std::function<void()>& draw, std::size_t index) {
    // A frame first: what appeared in the last frame (a table, an opened section) settles its
    // layout only in the frame after.
    frame(draw);
    const auto found = item_log().find(label);
    // `index` counts from 0, so index 1 needs at least two matches.
    if (found.size() <= index) {
        ADD_FAILURE() << "no item \"" << label << "\" to click";
        return false;
    }
    // The centre is passed by value: `found` points into the log, which the next frame clears.
    return click_at(found[index]->rect.GetCenter(), draw);
}

bool HeadlessGui::click_id(ImGuiID id, const std::function<void()>& draw) {
    frame(draw);
    for (const LoggedItem& item : item_log().items)
        if (item.id == id) return click_at(item.rect.GetCenter(), draw);
    ADD_FAILURE() << "no item with identity " << id << " to click";
    return false;
}

bool HeadlessGui::click_at(ImVec2 point, const std::function<void()>& draw) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = point;
    frame(draw);
    io.MouseDown[0] = true;
    frame(draw);
    io.MouseDown[0] = false;
    frame(draw);
    return true;
}

void HeadlessGui::type(std::string_view text, const std::function<void()>& draw) {
    ImGui::GetIO().AddInputCharactersUTF8(std::string(text).c_str());
    frame(draw);
}

void HeadlessGui::press(ImGuiKey key, const std::function<void()>& draw) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[key] = true;
    frame(draw);
    io.KeysDown[key] = false;
    frame(draw);
}

}  // namespace merovan::testing
