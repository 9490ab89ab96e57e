#pragma once

#include "core/text.h"

namespace tornelle {

inline constexpr char16_t PathSeparator = u'/';

// The folder that holds the running program file, without a final separator.
Text programFolder();

// The folder text ending with exactly one path separator.
Text withTrailingSeparator(const Text& folder);

}  // namespace tornelle
