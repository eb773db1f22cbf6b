/*
 * Checks how one poll or one clear is passed on to a whole array of page records. The records are
 * scripted: each returns a fixed answer and appends to a log owned by the test, so the log shows
 * who was called and in what order. The joined answer sets a flag when at least one record set it,
 * and the working config shows what the records wrote.
 */
#include "owner_center/page_record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

// A page record that answers what it is told and writes down each call, in one log for all.
struct ScriptedRecord final : PageRecord {
    // Keeps the address of the log, not a copy, so the log has to outlive the record.
    ScriptedRecord(std::string record_name, PagePoll scripted, std::vector<std::string>& calls)
        : name(std::move(record_name)), answer(scripted), log(&calls) {}

    PagePoll poll(AppConfig& working) override {
        log->push_back("poll " + name);
        // Appended rather than assigned, so the text keeps a trace of each call in order.
        working.ticker_text += name;
        return answer;
    }
    bool busy() const override { return answer.awaited; }
    void clear() override { log->push_back("clear " + name); }

    std::string name;
    PagePoll answer;
    std::vector<std::string>* log;
};

TEST(PageRecords, one_poll_asks_every_record_once_in_order_and_joins_their_answers) {
    struct Case {
        const char* name;
        PagePoll first;
        PagePoll second;
        PagePoll third;
        PagePoll joined;
    };
    const Case cases[] = {
        {"nothing anywhere", {}, {}, {}, {}},
        {"only the last awaits", {}, {}, {.awaited = true}, {.awaited = true}},
        {"only the first rewrote", {.rewrote_working = true}, {}, {}, {.rewrote_working = true}},
        {"one awaits, another rewrote", {.awaited = true}, {}, {.rewrote_working = true}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the working config start fresh for each case, since polling adds to both.
        std::vector<std::string> log;
        ScriptedRecord a("a", c.first, log), b("b", c.second, log), d("d", c.third, log);
        PageRecord* const records[] = {&a, &b, &d};
        AppConfig working;
        EXPECT_EQ(poll_page_records(records, working), c.joined);
        EXPECT_EQ(log, (std::vector<std::string>{"poll a", "poll b", "poll d"}));
        EXPECT_EQ(working.ticker_text, "abd");  // each wrote into the one working copy handed over
    }
}

TEST(PageRecords, clearing_reaches_every_record) {
    std::vector<std::string> log;
    // One idle and one awaited record: clearing reaches both, whatever busy() answers.
    ScriptedRecord a("a", {}, log), b("b", {.awaited = true}, log);
    PageRecord* const records[] = {&a, &b};
    clear_page_records(records);
    EXPECT_EQ(log, (std::vector<std::string>{"clear a", "clear b"}));
}

}  // namespace
}  // namespace merovan
