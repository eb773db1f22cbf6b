#pragma once
// The font files compiled into the program at build time (from the Debian packages fonts-noto-core
// and fonts-dejavu-core; src/ui/CMakeLists.txt lists the files).

#include "render/font_family.hpp"

#include <string_view>

namespace merovan {

/// The bytes of a compiled-in face; empty for the faces read at run time.
std::string_view embedded_font_bytes(FontFace face);

}  // namespace merovan
