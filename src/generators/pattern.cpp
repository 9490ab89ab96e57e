#include "generators/pattern.h"

#include <algorithm>
#include <cstddef>

namespace tornelle {

const std::array<TextView, 4> TargetTexts{u"ID", u"Pass", u"Name", u"Etc"};
const std::array<TextView, 6> FormatTexts{u"[Word]",    u"[Word][n]",    u"[n]",
                                          u"[n][word]", u"[n][word][n]", u"[word][word]"};
const std::array<TextView, 5> ConversionTexts{u"変換しない", u"すべて小文字", u"すべて大文字",
                                              u"イニシャル", u"ランダム"};

Text initialCase(TextView word) {
    std::size_t second = offsetOfCodePoint(word, 1);
    return asciiUpper(word.substr(0, second)) + asciiLower(word.substr(second));
}

using namespace pattern;

namespace {

// A slot of the word table; with no words loaded it is slot 0.
const Text& drawWord(const AppState& state, RandomSource& random) {
    long long i = randomBelow(random, state.DicCount);
    long long last = static_cast<long long>(state.DicWords.size()) - 1;
    return state.DicWords[static_cast<std::size_t>(std::clamp(i, 0LL, last))];
}

// One draw per character: 0 lower case, 1 upper case.
Text randomCase(TextView word, RandomSource& random) {
    Text out;
    for (std::size_t pos = 0; pos < word.size();) {
        std::size_t next = codePointAt(word, pos).next;
        TextView ch = word.substr(pos, next - pos);
        out += randomBelow(random, 2) == 0 ? asciiLower(ch) : asciiUpper(ch);
        pos = next;
    }
    return out;
}

// A hand-edited pool can be megabytes long: it is indexed once, not scanned
// per drawn character.
Text randomCharacters(TextView pool, long long count, RandomSource& random) {
    const CodePointIndex characters(pool);
    const double length = static_cast<double>(characters.size());
    Text s;
    for (long long i = 0; i < count; ++i) {
        long long index = randomBelow(random, length);
        s += characters.at(static_cast<std::size_t>(std::max(index, 0LL)));
    }
    return s;
}

// The random characters on both sides of the word; a single character
// stands on both sides.
Text aroundWord(const Text& word, const Text& s, RandomSource& random) {
    std::size_t n = codePointCount(s);
    Text head = s, tail = s;
    if (n != 1) {
        std::size_t split = offsetOfCodePoint(s, n - n / 2);
        head = s.substr(0, split);
        tail = s.substr(split);
    }
    return randomBelow(random, 2) == 0 ? head + word + tail : tail + word + head;
}

}  // namespace

Text Make_Word(const AppState& state, RandomSource& random, int row) {
    if (row < 1 || row >= static_cast<int>(state.GenSetup.size())) return Text();
    const GenSetupRow& setup = state.GenSetup[static_cast<std::size_t>(row)];
    const long long format = setup.format.value_or(0);
    const long long conversion = setup.conversion.value_or(0);
    const long long count = std::min(setup.count.value_or(0), MaxRandomCharacters);
    const Text& pool = cellText(setup.characters);

    // Only the last of 8 to 14 pairs is used, whatever the format.
    Text w1, w2;
    const long long pairs = randomBelow(random, 7) + 7 + 1;
    for (long long i = 0; i < pairs; ++i) {
        w1 = drawWord(state, random);
        w2 = drawWord(state, random);
    }

    if (format == TwoWords && conversion != Initial) w1 += w2;
    switch (conversion) {
        case Lower:
            w1 = asciiLower(w1);
            break;
        case Upper:
            w1 = asciiUpper(w1);
            break;
        case Initial:
            w1 = initialCase(w1);
            if (format == TwoWords) w1 += initialCase(w2);
            break;
        case RandomCase:
            w1 = randomCase(w1, random);
            break;
        default:
            break;
    }

    const Text s = randomCharacters(pool, count, random);
    switch (format) {
        case WordOnly:
        case TwoWords:
            return w1;
        case WordThenChars:
            return w1 + s;
        case CharsOnly:
            return s;
        case CharsThenWord:
            return s + w1;
        case CharsAround:
            return aroundWord(w1, s, random);
        default:
            return Text();
    }
}

}  // namespace tornelle
