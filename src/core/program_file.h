// Where the running program file lies, as the operating system tells it.
#pragma once

#include <optional>

#include "core/text.h"

namespace tornelle {

// The full path of the running program file, with PathSeparator between its
// folders; no value when the system cannot tell.
std::optional<Text> programFilePath();

}  // namespace tornelle
