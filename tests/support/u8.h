// Readable assertions on UTF-16 texts.
#pragma once

#include <ostream>
#include <string>

#include "core/text.h"

namespace std {
// GoogleTest prints u16strings as UTF-8 through this.
inline void PrintTo(const u16string& s, ostream* os) { *os << '"' << tornelle::toUtf8(s) << '"'; }
}  // namespace std
