#pragma once

namespace tornelle {

template <typename F>
void forEachLine(TextView text, F&& f) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find(u'\n', start);
        if (lf == TextView::npos) {
            f(text.substr(start));
            return;
        }
        std::size_t end = (lf > start && text[lf - 1] == u'\r') ? lf - 1 : lf;
        f(text.substr(start, end - start));
        start = lf + 1;
    }
}

}  // namespace tornelle
