/*
 * Writes a shell script into a folder, creating the folder when needed, and makes it executable
 * for its owner and group.
 */
#include "support/stub_program.hpp"

#include <fstream>
#include <stdexcept>
#include <string>

namespace merovan::testing {

std::filesystem::path write_stub_program(const std::filesystem::path& folder, std::string_view name,
                                         std::string_view body) {
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    {
        // The inner block closes the stream before the path is returned: Linux refuses to execute
        // a file still open for writing.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "#!/bin/sh\n" << body << '\n';
        if (!out) throw std::runtime_error("cannot write stub program " + path.string());
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
    return path;
}

}  // namespace merovan::testing
