#pragma once
// Reading QR codes back from pictures in the tests, with zbar: a decoder that shares no code with
// the encoder that made them.

#include "images/color_image.hpp"

#include <optional>
#include <string>
#include <vector>

namespace merovan::testing {

/// The texts of every QR code zbar finds in the picture (its red channel read as grey).
std::vector<std::string> read_qr_codes(const ColorImage& image);

/// Error-correction level of a QR picture drawn with 8-pixel modules and a 4-module quiet zone,
/// read from its format information: 'L', 'M', 'Q' or 'H'; none when the two copies disagree.
std::optional<char> qr_error_correction_level(const ColorImage& image);

}  // namespace merovan::testing
