#pragma once
// The pictures shipped in an asset folder ("assets/backgrounds", "assets/logos", "assets/payments"),
// for the Owner Center's pickers.

#include <filesystem>
#include <string>
#include <vector>

namespace merovan {

/// The paths (folder joined with the name) of the regular files of `folder` (links followed) whose
/// extension is an offered picture format's (images/picture_format.hpp: png, jpg or jpeg) in any
/// ASCII letter case, in ascending byte order. A folder that cannot be read gives an empty list; an
/// entry that cannot be read is skipped.
std::vector<std::string> list_image_assets(const std::filesystem::path& folder);

}  // namespace merovan
