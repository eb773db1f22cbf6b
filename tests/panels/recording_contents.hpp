#pragma once
// BoardContents for tests: every hook call is kept with its rectangle, its text, the clip in force
// and the number of painter operations before it, so its place in the frame can be checked.
// Shaping is the tests' stand-in (board_fixture.hpp), so a test can tell a shaped text.

#include "board_fixture.hpp"
#include "panels/board_contents.hpp"
#include "panels/board_texts.hpp"
#include "render/recording_painter.hpp"

#include <string>
#include <vector>

namespace merovan::testing {

struct HookCall {
    std::string hook;  // "panel_body", "time_rows", "top_row_piece", "names_box", "notice", "ticker",
                       // "donation", "live_stream", "countdown", "test_badge"
    int kind = -1;     // the PanelBody, TopRowPiece or NamesBoxSide, when the hook has one
    Rect area;
    std::string text;
    DisplayLanguage language = DisplayLanguage::hebrew;
    ThemePalette palette;      // the palette handed to draw_time_rows
    TimesList list{};          // the list handed to draw_time_rows
    std::size_t op_index = 0;  // how many painter operations came before the call
    Rect clip;                 // the clip in force
};

class RecordingContents final : public BoardContents {
public:
    std::vector<HookCall> calls;

    std::string_view shaped(std::string_view text) override { return reversed_hebrew(text, shaped_); }
    void draw_panel_body(Painter& p, const BoardFrame&, PanelBody body, const Rect& area,
                         std::string_view text) override {
        add(p, "panel_body", static_cast<int>(body), area, text);
    }
    void draw_time_rows(Painter& p, const BoardFrame&, TimesList list, const Rect& area,
                        const ThemePalette& palette, std::span<const TimeRow> rows) override {
        add(p, "time_rows", static_cast<int>(rows.size()), area, rows.empty() ? "" : rows.front().label);
        calls.back().palette = palette;
        calls.back().list = list;
    }
    void draw_top_row_piece(Painter& p, const BoardFrame&, TopRowPiece piece, const Rect& area) override {
        add(p, "top_row_piece", static_cast<int>(piece), area, "");
    }
    void draw_names_box_text(Painter& p, const BoardFrame&, NamesBoxSide side, const Rect& area,
                             std::string_view text) override {
        add(p, "names_box", static_cast<int>(side), area, text);
    }
    void draw_notice_text(Painter& p, const BoardFrame&, const Rect& area) override { add(p, "notice", -1, area, ""); }
    void draw_ticker(Painter& p, const BoardFrame&, const Rect& bar) override { add(p, "ticker", -1, bar, ""); }
    void draw_donation_body(Painter& p, const BoardFrame&, const Rect& area, DisplayLanguage language) override {
        add(p, "donation", -1, area, "");
        calls.back().language = language;
    }
    void draw_live_stream_body(Painter& p, const BoardFrame&, const Rect& area, DisplayLanguage language) override {
        add(p, "live_stream", -1, area, "");
        calls.back().language = language;
    }
    void draw_countdown(Painter& p, const BoardFrame&, const Rect& window, std::string_view text) override {
        add(p, "countdown", -1, window, text);
    }
    void draw_test_badge(Painter& p, const BoardFrame&, const Rect& window, std::string_view text) override {
        add(p, "test_badge", -1, window, text);
    }

    /// The calls of one hook, in order.
    std::vector<HookCall> of(std::string_view hook) const {
        std::vector<HookCall> found;
        for (const auto& call : calls)
            if (call.hook == hook) found.push_back(call);
        return found;
    }

private:
    void add(Painter& painter, std::string hook, int kind, const Rect& area, std::string_view text) {
        HookCall call;
        call.hook = std::move(hook);
        call.kind = kind;
        call.area = area;
        call.text = std::string(text);
        call.clip = painter.clip();
        if (auto* recording = dynamic_cast<RecordingPainter*>(&painter)) call.op_index = recording->ops().size();
        calls.push_back(std::move(call));
    }

    std::string shaped_;
};

}  // namespace merovan::testing
