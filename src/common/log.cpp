/*
 * Routes events through one shared hub of spdlog sinks. write finds or creates the logger named
 * after the target, tests its level, makes the message printable and hands it on; the hub passes
 * it to standard output, then to the observer sink. The hub is built on first use with an
 * uncoloured output, so events can be written before install_from_environment swaps that output
 * and resets the levels. Loggers hold the hub rather than an output, so those created earlier
 * follow the swap.
 */
#include "common/log.hpp"

#include "common/escaped_text.hpp"
#include "common/utf8.hpp"

#include <spdlog/cfg/env.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace merovan::log {
namespace {

spdlog::level::level_enum to_spdlog(Level level) {
    switch (level) {
        case Level::trace: return spdlog::level::trace;
        case Level::debug: return spdlog::level::debug;
        case Level::info: return spdlog::level::info;
        case Level::warn: return spdlog::level::warn;
        case Level::error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

Level from_spdlog(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace: return Level::trace;
        case spdlog::level::debug: return Level::debug;
        case spdlog::level::info: return Level::info;
        case spdlog::level::warn: return Level::warn;
        // spdlog's critical and off have no Level of their own and land here too.
        default: return Level::error;
    }
}

// The level written in five characters: "TRACE", "DEBUG", " INFO", " WARN", "ERROR".
class FiveCharLevel final : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
        // Indexed by spdlog's numeric level, so the order must match its enum: critical is the
        // second "ERROR", off the last entry.
        static constexpr std::string_view names[] = {"TRACE", "DEBUG", " INFO", " WARN", "ERROR", "ERROR", "  OFF"};
        const auto name = names[static_cast<std::size_t>(msg.level)];
        dest.append(name.data(), name.data() + name.size());
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<FiveCharLevel>(); }
};

std::unique_ptr<spdlog::formatter> line_formatter() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::utc);
    // The flag is added before set_pattern, which compiles the pattern and must already know what
    // "*" means. "%^" and "%$" bound the coloured part, here just the level.
    formatter->add_flag<FiveCharLevel>('*').set_pattern("%Y-%m-%dT%H:%M:%S.%fZ %^%*%$ %n: %v");
    return formatter;
}

// Forwards events to the test observer, if one is set.
class ObserverSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    void set(Observer* observer) {
        // This is the mutex base_sink holds while it calls sink_it_, so once set returns, the
        // previous observer is no longer in use and may be destroyed. It is not recursive:
        // on_event must not log or change the observer.
        std::lock_guard lock(mutex_);
        observer_ = observer;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (observer_ == nullptr) return;
        // The event's views point into spdlog's message and hold only during the call; an observer
        // that keeps the text must copy it.
        const Event event{from_spdlog(msg.level), std::string_view(msg.logger_name.data(), msg.logger_name.size()),
                          std::string_view(msg.payload.data(), msg.payload.size())};
        observer_->on_event(event);
    }
    void flush_() override {}

private:
    Observer* observer_ = nullptr;
};

// Every target's logger writes into this one hub, so installing the output once covers all targets.
struct Hub {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> dist = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<ObserverSink> observer = std::make_shared<ObserverSink>();
    std::mutex mutex;

    Hub() {
        // Creating a logger gives it (and, through the hub, every output) the registry's formatter,
        // so the registry must hold the line format too.
        spdlog::set_formatter(line_formatter());
        auto out = std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::never);
        out->set_formatter(line_formatter());
        dist->add_sink(out);
        // Added after the output, so the observer is called once the line has been written.
        dist->add_sink(observer);
    }
};

Hub& hub() {
    static Hub instance;
    return instance;
}

std::shared_ptr<spdlog::logger> logger_for(std::string_view target) {
    Hub& h = hub();
    const std::string name(target);
    // Held across lookup and creation: two threads could otherwise both find no logger and
    // register the same name twice, which spdlog answers with an exception.
    std::lock_guard lock(h.mutex);
    if (auto existing = spdlog::get(name)) return existing;
    auto created = std::make_shared<spdlog::logger>(name, h.dist);
    created->set_level(spdlog::level::info);
    spdlog::initialize_logger(created);  // applies the levels loaded from SPDLOG_LEVEL
    return created;
}

}  // namespace

void install_from_environment() {
    Hub& h = hub();
    const char* no_color = std::getenv("NO_COLOR");
    const bool colour = no_color == nullptr || *no_color == '\0' || !is_valid_utf8(no_color);
    // Coloured whether or not standard output is a terminal: only NO_COLOR turns colour off.
    auto out = std::make_shared<spdlog::sinks::stdout_color_sink_mt>(colour ? spdlog::color_mode::always
                                                                            : spdlog::color_mode::never);
    out->set_formatter(line_formatter());
    // Replaces the whole list, so the observer sink has to be named again or a set observer would
    // stop receiving events.
    h.dist->set_sinks({out, h.observer});
    // Puts existing loggers and the default for later ones at info before the filter is read, so
    // info stands where the filter names no level.
    spdlog::set_level(spdlog::level::info);
    // A filter that is not valid Unicode is unreadable: "info" stays.
    const char* filter = std::getenv("SPDLOG_LEVEL");
    if (filter != nullptr && is_valid_utf8(filter)) spdlog::cfg::load_env_levels();
}

std::string printable_message(std::string_view message) {
    // Cut before escaping, so the limit counts original bytes and the finished line can be longer:
    // one ESC byte becomes four characters. For 20,000 ASCII letters 16,384 are kept and the note
    // says 3616 more bytes.
    const std::string_view kept = utf8_prefix(message, max_log_message_bytes);
    std::string line = escape_control_characters(kept);
    if (kept.size() < message.size()) line += "… (" + std::to_string(message.size() - kept.size()) + " more bytes)";
    return line;
}

void write(Level level, std::string_view target, std::string_view message) {
    const auto logger = logger_for(target);
    // Tested first, so a filtered event costs no escaping or copying of its message.
    if (!logger->should_log(to_spdlog(level))) return;
    // The message goes in as an argument, never as the format string: braces in outside text stay
    // plain characters.
    logger->log(to_spdlog(level), "{}", printable_message(message));
}

void set_observer(Observer* observer) { hub().observer->set(observer); }

// Creates the logger when the target has none yet, so the answer already reflects the loaded
// filter before the first event.
Level threshold(std::string_view target) { return from_spdlog(logger_for(target)->level()); }

}  // namespace merovan::log
