#pragma once
// Structured log events: a level, a target ("merovan", "merovan::config", ...) and a message.
// One text line per event on standard output:
//   2026-12-17T08:00:00.123456Z  INFO merovan::config: message
// Messages carry outside text (file contents, reply bodies, addresses), so every event is made one
// safe line before it is written: control characters are escaped (escape_control_characters: a line
// feed shows as "\n", ESC as "\x1B") and a message longer than max_log_message_bytes is cut.
// The filter comes from SPDLOG_LEVEL (default "info"); colour is off only when NO_COLOR holds a
// non-empty value that is valid UTF-8. Safe to call from any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace merovan::log {

enum class Level { trace, debug, info, warn, error };

/// Bytes of a message written at most; the rest is replaced by "… (N more bytes)".
inline constexpr std::size_t max_log_message_bytes = 16 * 1024;

/// Installs the process-wide output (standard output, colour choice, filter from the environment).
/// Calling it again replaces the previous output. Events logged before it go to a plain stdout line.
void install_from_environment();

/// Logs one event, its message escaped and cut as above (observers see it so too).
void write(Level level, std::string_view target, std::string_view message);

inline void debug(std::string_view target, std::string_view message) { write(Level::debug, target, message); }
inline void info(std::string_view target, std::string_view message) { write(Level::info, target, message); }
inline void warn(std::string_view target, std::string_view message) { write(Level::warn, target, message); }
inline void error(std::string_view target, std::string_view message) { write(Level::error, target, message); }

/// One event as an observer sees it.
struct Event {
    Level level;
    std::string_view target;
    std::string_view message;
};

/// Receives every event that passes the filter, after it has been written; used by tests to read
/// what was logged. At most one observer at a time; pass nullptr to remove it.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void on_event(const Event& event) = 0;
};
void set_observer(Observer* observer);

/// Lowest level that passes the filter for a target (what SPDLOG_LEVEL asked for).
Level threshold(std::string_view target);

/// The message as an event writes it: cut to max_log_message_bytes, control characters escaped.
std::string printable_message(std::string_view message);

}  // namespace merovan::log
