#pragma once
// The results of the Owner Center's background workers, taken once per frame while the window is
// open (never while it is closed), without waiting, through every page record (page_records). Each
// record's header holds the table of what its answers do; nothing is saved before SAVE & APPLY.
//
//   worker       its record               nothing yet      its answer
//   ----------   ----------------------   --------------   -------------------------------------
//   QR import    qr_import_record.hpp     quick repaint    the target account's qr_image_data
//   ZIP lookup   zip_lookup_record.hpp    nothing          zip code, coordinates, location name
//   pairing      pairing_record.hpp       quick repaint    the board's id and credential
//   file dialog  file_dialog.hpp          quick repaint    the path, for its button
// An answer that rewrote the working copy (or a path waiting for its button) ends any text edit in
// progress (release_active_field).

#include "owner_center/owner_center_state.hpp"

namespace merovan {

/// Takes every answered worker's result. True while a worker that wants quick repaints (the QR
/// import, the pairing request, the file dialog) is still awaited.
bool poll_owner_center_workers(OwnerCenterState& state);

}  // namespace merovan
