/*
 * Replaces a chosen configuration file with a private copy in the user's own place when it is the
 * template or a system file that cannot be written. make_config_writable picks the case;
 * copy_template and copy_system_config each look for an existing user file first, then create the
 * folders and copy the bytes. A step that fails logs a warning and gives back the path passed in,
 * so start-up still has a file to try. Returned paths stay as written, and env.on_disk resolves
 * them for file access.
 */
#include "main/writable_config.hpp"

#include "common/file_io.hpp"
#include "common/log.hpp"
#include "config/config_file.hpp"
#include "main/config_file_search.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <expected>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace merovan {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view target = "merovan";

std::string os_error_text(int error) { return std::error_code(error, std::generic_category()).message(); }

// Creates `folder` and every missing folder above it, each with mode 0700.
std::expected<void, std::string> create_private_folders(const fs::path& folder) {
    fs::path prefix;
    for (const auto& part : folder) {
        // Each pass goes one level deeper: /home/u/.config is tried as /, /home, /home/u and then
        // the whole path. Folders already there keep their own mode.
        prefix /= part;
        if (::mkdir(prefix.c_str(), 0700) == 0) continue;
        // Saved at once, because the stat below may overwrite errno.
        const int error = errno;
        struct stat info {};
        // EEXIST says only that the name is taken. stat follows links, so a link to a folder
        // passes, while a plain file in the way is reported as ENOTDIR.
        if (error == EEXIST && ::stat(prefix.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        return std::unexpected(os_error_text(error == EEXIST ? ENOTDIR : error));
    }
    return {};
}

// Copies the bytes of `from` into the new file `to`, created with mode 0600. A partly written
// copy is removed, so that a later start does not take it for a configuration. A source that is not
// a regular file (a folder, a FIFO, a device) is refused without waiting on it.
std::expected<void, std::string> copy_private(const fs::path& from, const fs::path& to) {
    // The whole source is read before the target is created, so a failed read leaves nothing to
    // remove.
    const auto read = read_file_bytes(from, max_config_file_bytes);
    if (!read) return std::unexpected(read.error().message);
    const std::string& bytes = *read;

    // O_EXCL makes this fail if anything, even a dangling link, has taken the name since the
    // caller's existence test, so no file is overwritten.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return std::unexpected(os_error_text(errno));
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than offered: if 600 of 1000 go out, the next pass offers
        // the remaining 400 from offset 600.
        const ssize_t put = ::write(out, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A result of 0 sets no errno, so EIO stands for it. The value is kept before close
            // and unlink can change it.
            const int error = put < 0 ? errno : EIO;
            ::close(out);
            ::unlink(to.c_str());
            return std::unexpected(os_error_text(error));
        }
        written += static_cast<std::size_t>(put);
    }
    // Some file systems report a failed write only at close, so the copy counts as complete only
    // after this.
    if (::close(out) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return std::unexpected(os_error_text(error));
    }
    return {};
}

fs::path copy_template(const StartEnvironment& env, const fs::path& template_file) {
    // With no usable variable the copy goes to config.toml in the start-up folder; that bare name
    // has no parent folder to create.
    const fs::path copy = user_config_path(env).value_or(fs::path("config.toml"));
    if (config_candidate_exists(env, copy)) return copy;
    const fs::path folder = copy.parent_path();
    if (!folder.empty()) {
        if (auto made = create_private_folders(env.on_disk(folder)); !made) {
            log::warn(target, "failed to create config directory " + folder.string() + ": " + made.error());
            return template_file;
        }
    }
    if (auto copied = copy_private(env.on_disk(template_file), env.on_disk(copy)); !copied) {
        log::warn(target, "failed to create writable config " + copy.string() + " from " + template_file.string() +
                              ": " + copied.error());
        return template_file;
    }
    log::info(target, "created writable local config " + copy.string() + " from " + template_file.string());
    return copy;
}

fs::path copy_system_config(const StartEnvironment& env, const fs::path& system_file) {
    const auto user = user_config_path(env);
    if (!user) {
        log::warn(target,
                  "config " + system_file.string() + " is not writable and no user config path could be resolved");
        return system_file;
    }
    const fs::path& copy = *user;
    if (config_candidate_exists(env, copy)) {
        // An existing user file is used only if it can be written; otherwise the system file stays
        // in use.
        if (env.writable(env.on_disk(copy))) {
            log::info(target, "system config is not writable; using existing user config " + copy.string());
            return copy;
        }
        log::warn(target, "system config is not writable and user config " + copy.string() + " is also not writable");
        return system_file;
    }
    if (copy.has_root_path() && copy.relative_path().empty()) {  // a root has no folder to hold a file
        log::warn(target, "invalid user config path " + copy.string());
        return system_file;
    }
    const fs::path folder = copy.parent_path();
    if (!folder.empty()) {
        if (auto made = create_private_folders(env.on_disk(folder)); !made) {
            log::warn(target, "failed to create user config directory " + folder.string() + ": " + made.error());
            return system_file;
        }
    }
    if (auto copied = copy_private(env.on_disk(system_file), env.on_disk(copy)); !copied) {
        log::warn(target, "failed to copy system config " + system_file.string() + " to " + copy.string() + ": " +
                              copied.error());
        return system_file;
    }
    log::info(target, "system config is not writable; copied to user config " + copy.string());
    return copy;
}

}  // namespace

fs::path make_config_writable(const StartEnvironment& env, const fs::path& chosen) {
    // While this variable is set no copy is made, even when the search passed over the file it
    // names and settled on a later candidate.
    if (env.variable("MEROVAN_CONFIG")) return chosen;
    if (chosen.filename() == "config.standard.toml") return copy_template(env, chosen);
    // The search returns system_config_path unchanged, so plain path equality recognises it. Other
    // files that cannot be written are returned as they are.
    if (chosen == env.system_config_path && !env.writable(env.on_disk(chosen))) return copy_system_config(env, chosen);
    return chosen;
}

}  // namespace merovan
