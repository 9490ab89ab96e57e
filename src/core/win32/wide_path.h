// The program's paths (UTF-16 with "/" between folders) as Windows' wide
// names (UTF-16 with "\"), and back.
#pragma once

#include <string>

#include "core/text.h"

namespace tornelle {

inline std::wstring widePath(TextView path) {
    std::wstring wide(path.begin(), path.end());
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

inline Text fromWidePath(std::wstring_view wide) {
    Text path(wide.begin(), wide.end());
    for (char16_t& c : path)
        if (c == u'\\') c = u'/';
    return path;
}

}  // namespace tornelle
