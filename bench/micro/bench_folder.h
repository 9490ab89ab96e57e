// The full-capacity folder that the micro-benchmarks read and write, made
// once per run and removed at exit.
#pragma once

#include "core/text.h"

namespace tornelle::bench {

// AppDir of the folder, ending with the separator.
const Text& benchAppDir();

}  // namespace tornelle::bench
