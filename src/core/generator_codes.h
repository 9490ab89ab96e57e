// The codes of a generator row's format (column 0) and conversion (column 1):
// each is the position of its entry in the Setup dialog's list, and init.ini
// keeps them as numbers. What each code does is described in
// generators/pattern.h.
#pragma once

namespace tornelle::pattern {

enum Format : long long {
    WordOnly = 0,
    WordThenChars,
    CharsOnly,
    CharsThenWord,
    CharsAround,
    TwoWords
};
enum Conversion : long long { Keep = 0, Lower, Upper, Initial, RandomCase };

}  // namespace tornelle::pattern
