// Why a file that is there could not be read, in the user's words.
#pragma once

#include "core/file_io.h"
#include "core/text.h"

namespace tornelle {

TextView readFailureReason(ReadFailure failure);

}  // namespace tornelle
