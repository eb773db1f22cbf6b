#pragma once
// The results of the Owner Center's background workers, taken once per frame while the window is
// open (never while it is closed), without waiting. Each result lands in the working copy and in a
// message line; nothing is saved before SAVE & APPLY.
//
//   worker       nothing yet        closed without a message          failure          result
//   ----------   ----------------   -------------------------------   --------------   ---------------------------
//   QR import    quick repaint      "QR image import was              its text         qr_image_data of the target
//                                   interrupted."                                      account (dropped without one)
//   ZIP lookup   nothing            "ZIP lookup failed: disconnected"  "ZIP lookup      zip code, coordinates and
//                                                                     failed: " + text name of the location
//   pairing      quick repaint      "Pairing request was interrupted." "Pairing failed:  the board's id and credential
//                                                                     " + text         (see remote_page_model.hpp)
//   file dialog  quick repaint      its message                       its message      the path, for its button

#include "owner_center/owner_center_state.hpp"

#include <string_view>

namespace merovan {

inline constexpr std::string_view qr_import_interrupted = "QR image import was interrupted.";
inline constexpr std::string_view qr_import_done = "QR image imported. Select Save changes to apply it.";

/// Takes every answered worker's result. True while a worker that wants quick repaints (the QR
/// import, the pairing request, the file dialog) is still awaited.
bool poll_owner_center_workers(OwnerCenterState& state);

}  // namespace merovan
