#pragma once

#include <algorithm>

namespace tornelle {

namespace detail {

// Lines are short (a dictionary's are words), so the line end is looked for
// with an inline loop rather than a library call per line.
template <typename Char, typename F>
void forEachLineIn(std::basic_string_view<Char> text, F& f) {
    const Char* const end = text.data() + text.size();
    for (const Char* start = text.data(); start != end;) {
        const Char* lf = std::find(start, end, Char('\n'));
        if (lf == end) {
            f(std::basic_string_view<Char>(start, static_cast<std::size_t>(end - start)));
            return;
        }
        const Char* lineEnd = (lf != start && lf[-1] == Char('\r')) ? lf - 1 : lf;
        f(std::basic_string_view<Char>(start, static_cast<std::size_t>(lineEnd - start)));
        start = lf + 1;
    }
}

}  // namespace detail

template <typename F>
void forEachLine(TextView text, F&& f) {
    detail::forEachLineIn(text, f);
}

template <typename F>
void forEachLine(std::string_view bytes, F&& f) {
    detail::forEachLineIn(bytes, f);
}

}  // namespace tornelle
