// Readable test output for UTF-16 texts. GoogleTest prints u16strings by
// itself; this adds a UTF-8 view for SCOPED_TRACE and custom messages.
#pragma once

#include <string>

#include "core/text.h"

namespace tornelle::test {

inline std::string u8(const Text& s) {
    return toUtf8(s);
}

}  // namespace tornelle::test
