// The parts of the file module that are the same on every system: which
// names a folder listing gives, in which order, and the temporary names.
#pragma once

#include <vector>

#include "core/text.h"

namespace tornelle {

// A listing skips hidden names (those starting with "."), on every system.
bool isListedName(TextView name);
// Ordered with ASCII letter case ignored and then exactly.
void sortFileNames(std::vector<Text>& names);
// A fresh, unguessable name for a temporary file beside the file `name`.
Text tempFileName(TextView name);
// Whether `candidate` is a name tempFileName gives for a file that
// `replaced` accepts: exactly the prefix, that name, "-" and 16 lowercase
// hex digits.
bool isTempFileName(TextView candidate, bool (*replaced)(TextView name));

}  // namespace tornelle
