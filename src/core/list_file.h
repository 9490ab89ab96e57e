// The dictionaries and the address list hold one entry a line; an empty line
// and a heading line (one that starts with "//") are no entries.
#pragma once

#include <string_view>

namespace tornelle {

// For a line's text and, as "/" is one byte in CP932 and never the second
// byte of a pair, for its bytes alike.
template <typename Char>
constexpr bool isListEntry(std::basic_string_view<Char> line) {
    constexpr Char Slash = static_cast<Char>('/');
    return !line.empty() && !(line.size() >= 2 && line[0] == Slash && line[1] == Slash);
}

}  // namespace tornelle
