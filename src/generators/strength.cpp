#include "generators/strength.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "generators/pattern.h"

namespace tornelle {

using namespace pattern;

namespace {

// Shannon entropy of a draw whose outcomes came up with these counts.
template <typename Map>
double entropy(const Map& counts, double total) {
    double bits = 0;
    for (const auto& [outcome, count] : counts) {
        const double p = static_cast<double>(count) / total;
        bits -= p * std::log2(p);
    }
    return bits;
}

bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// One word as the conversion leaves it, and how many letters a random case
// conversion decides on.
struct ConvertedWord {
    Text text;
    long long letters = 0;
};

ConvertedWord converted(const Text& word, long long conversion) {
    switch (conversion) {
        case Lower:
            return {asciiLower(word)};
        case Upper:
            return {asciiUpper(word)};
        case Initial:
            return {initialCase(word)};
        case RandomCase:
            // Every case variant comes from the lower-case form and its
            // letters: the form's entropy plus one bit per letter.
            return {asciiLower(word), std::count_if(word.begin(), word.end(), isAsciiLetter)};
        default:
            return {word};
    }
}

// One word draw: floor(dicCount * r), kept within the table as Make_Word
// keeps it.
struct WordDraw {
    double bits = 0;
    double letters = 0;  // mean letters decided by random case
    bool alwaysEmpty = true;
};

WordDraw wordDraw(const std::vector<Text>& words, int dicCount, long long conversion) {
    WordDraw draw;
    if (words.empty()) return draw;
    const long long slots = std::max(dicCount, 1);
    const long long last = static_cast<long long>(words.size()) - 1;
    const long long drawn = std::min(slots - 1, last) + 1;
    std::unordered_map<Text, long long> counts;
    counts.reserve(static_cast<std::size_t>(drawn));
    long long letters = 0;
    for (long long i = 0; i < drawn; ++i) {
        // Slots past the table's end all draw its last word.
        const long long weight = i == last ? slots - last : 1;
        ConvertedWord word = converted(words[static_cast<std::size_t>(i)], conversion);
        letters += word.letters * weight;
        if (!word.text.empty()) draw.alwaysEmpty = false;
        counts[std::move(word.text)] += weight;
    }
    const auto total = static_cast<double>(slots);
    draw.bits = entropy(counts, total);
    draw.letters = static_cast<double>(letters) / total;
    return draw;
}

double poolDrawBits(TextView pool) {
    std::unordered_map<char32_t, long long> counts;
    long long total = 0;
    for (std::size_t pos = 0; pos < pool.size();) {
        const CodePoint c = codePointAt(pool, pos);
        ++counts[c.value];
        ++total;
        pos = c.next;
    }
    return total == 0 ? 0 : entropy(counts, static_cast<double>(total));
}

}  // namespace

double Strength_Bits(const GenSetupRow& row, const std::vector<Text>& dicWords, int dicCount) {
    const long long format = row.format.value_or(0);
    const long long conversion = row.conversion.value_or(0);
    const long long count = std::clamp(row.count.value_or(0), 0LL, MaxRandomCharacters);
    const TextView pool = cellText(row.characters);

    const double charBits = static_cast<double>(count) * poolDrawBits(pool);
    // Characters alone draw no word, so the word table need not be read.
    if (format == CharsOnly) return charBits;
    const WordDraw word = wordDraw(dicWords, dicCount, conversion);
    const double wordBits = word.bits + word.letters;
    switch (format) {
        case WordOnly:
            return wordBits;
        case WordThenChars:
        case CharsThenWord:
            return wordBits + charBits;
        case CharsAround: {
            // With an even count both parts are equally long, so swapping
            // them gives a text the characters could have given anyway; one
            // character stands on both sides.
            const bool orderShows =
                count % 2 == 1 && count >= 3 && !pool.empty() && !word.alwaysEmpty;
            return wordBits + charBits + (orderShows ? 1.0 : 0.0);
        }
        case TwoWords:
            return 2 * wordBits;
        default:
            return 0;
    }
}

double Strength_Bits(const AppState& state, int row) {
    if (row < 1 || row >= static_cast<int>(state.GenSetup.size())) return 0;
    return Strength_Bits(state.GenSetup[static_cast<std::size_t>(row)], state.DicWords,
                         state.DicCount);
}

Text strengthText(double bits) {
    return u"強度 約" + numberText(static_cast<long long>(std::llround(bits))) + u"ビット";
}

}  // namespace tornelle
