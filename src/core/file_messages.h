// Words for what the file module reports, shared by every message that
// names a file.
#pragma once

#include "core/file_failure.h"
#include "core/text.h"

namespace tornelle {

// Why an existing file could not be read, or a lock file be used, for a
// message: "(" + this + ")".
TextView readFailureReason(FileFailure failure);
TextView lockFailureReason(FileFailure failure);

// Follows the message of a write whose new file holds the name but whose
// flush to the disk was not confirmed.
inline constexpr TextView UnconfirmedFlushNote =
    u"ただし、ディスクに届いたかを確かめられませんでした。";

}  // namespace tornelle
