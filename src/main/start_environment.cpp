/*
 * Takes a snapshot of the process's variables, current folder and program folder, which later
 * start-up steps ask instead of the live process. from_process fills it, and the other members
 * read it. The stored folder matters because start-up later moves into the configuration's folder,
 * while on_disk must go on resolving against the first one.
 */
#include "main/start_environment.hpp"

#include "common/utf8.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

extern char** environ;

namespace merovan {

bool is_writable(const std::filesystem::path& path) {
    // Non-blocking: a FIFO without a reader would otherwise hold start-up forever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing file, a folder and a FIFO without a reader all end here.
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<std::string> StartEnvironment::variable(std::string_view name) const {
    const auto it = variables.find(name);
    if (it == variables.end() || !is_valid_utf8(it->second)) return std::nullopt;
    return it->second;
}

ProcessEnvironment StartEnvironment::process_environment() const {
    const auto it = variables.find("PATH");
    if (it == variables.end()) return {};
    return ProcessEnvironment{it->second};
}

std::filesystem::path StartEnvironment::on_disk(const std::filesystem::path& path) const {
    return path.is_absolute() ? path : current_dir / path;
}

StartEnvironment StartEnvironment::from_process() {
    StartEnvironment env;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        // The first '=' ends the name, so A=b=c stores b=c under A. emplace keeps the earlier of
        // two entries with the same name.
        env.variables.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    std::error_code ec;
    env.current_dir = std::filesystem::current_path(ec);
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && executable.has_parent_path()) env.executable_dir = executable.parent_path();
    return env;
}

}  // namespace merovan
