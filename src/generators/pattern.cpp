#include "generators/pattern.h"

#include <algorithm>
#include <cstddef>

namespace tornelle {

using namespace pattern;

const std::array<TextView, 4> TargetTexts{u"ID", u"Pass", u"Name", u"Etc"};

namespace {

Text unchanged(TextView word) {
    return Text(word);
}

const FormatRule NoFormat{};

}  // namespace

const std::array<FormatRule, 6> Formats{{
    {u"[Word]", {Part::Word}},
    {u"[Word][n]", {Part::Word, Part::Characters}},
    {u"[n]", {Part::Characters}},
    {u"[n][word]", {Part::Characters, Part::Word}},
    {u"[n][word][n]", {Part::Head, Part::Word, Part::Tail}, false, true},
    {u"[word][word]", {Part::Word}, true},
}};

const std::array<ConversionRule, 5> Conversions{{
    {u"変換しない", unchanged},
    {u"すべて小文字", asciiLower},
    {u"すべて大文字", asciiUpper},
    {u"イニシャル", initialCase, true},
    // Lower case first, so that a draw of 0 keeps a character as it is.
    {u"ランダム", asciiLower, false, true},
}};

const FormatRule& formatRule(long long code) {
    return code >= 0 && code < static_cast<long long>(Formats.size())
               ? Formats[static_cast<std::size_t>(code)]
               : NoFormat;
}

const ConversionRule& conversionRule(long long code) {
    return code >= 0 && code < static_cast<long long>(Conversions.size())
               ? Conversions[static_cast<std::size_t>(code)]
               : Conversions[Keep];
}

Text initialCase(TextView word) {
    std::size_t second = offsetOfCodePoint(word, 1);
    return asciiUpper(word.substr(0, second)) + asciiLower(word.substr(second));
}

namespace {

// A slot of the word table; with no words loaded it is slot 0.
const Text& drawWord(const AppState& state, RandomSource& random) {
    long long i = randomBelow(random, state.DicCount);
    long long last = static_cast<long long>(state.DicWords.size()) - 1;
    return state.DicWords[static_cast<std::size_t>(std::clamp(i, 0LL, last))];
}

// The form of the word, then, where the conversion draws the case, one
// draw per character: 0 keeps it, 1 makes it upper case.
Text converted(const ConversionRule& conversion, TextView word, RandomSource& random) {
    Text form = conversion.form(word);
    if (!conversion.drawsCase) return form;
    Text out;
    for (std::size_t pos = 0; pos < form.size();) {
        std::size_t next = codePointAt(form, pos).next;
        TextView ch = TextView(form).substr(pos, next - pos);
        out += randomBelow(random, 2) == 0 ? Text(ch) : asciiUpper(ch);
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

struct Pieces {
    Text word;
    Text characters, head, tail;

    const Text& of(Part part) const {
        switch (part) {
            case Part::Word:
                return word;
            case Part::Characters:
                return characters;
            case Part::Head:
                return head;
            case Part::Tail:
                break;
        }
        return tail;
    }
};

// A single character stands on both sides.
void splitCharacters(Pieces& pieces) {
    const Text& s = pieces.characters;
    std::size_t n = codePointCount(s);
    pieces.head = pieces.tail = s;
    if (n == 1) return;
    std::size_t split = offsetOfCodePoint(s, n - n / 2);
    pieces.head = s.substr(0, split);
    pieces.tail = s.substr(split);
}

}  // namespace

Text Make_Word(const AppState& state, RandomSource& random, int row) {
    if (row < 1 || row >= static_cast<int>(state.GenSetup.size())) return Text();
    const GenSetupRow& setup = state.GenSetup[static_cast<std::size_t>(row)];
    const FormatRule& format = formatRule(setup.format.value_or(0));
    const ConversionRule& conversion = conversionRule(setup.conversion.value_or(0));
    const long long count = std::min(setup.count.value_or(0), MaxRandomCharacters);
    const Text& pool = cellText(setup.characters);

    // Only the last of 8 to 14 pairs is used, whatever the format.
    Text w1, w2;
    const long long pairs = randomBelow(random, 7) + 7 + 1;
    for (long long i = 0; i < pairs; ++i) {
        w1 = drawWord(state, random);
        w2 = drawWord(state, random);
    }

    // The first word is converted, with its draws, whatever the format.
    Pieces pieces;
    if (!format.bothWords)
        pieces.word = converted(conversion, w1, random);
    else if (conversion.eachWord)
        pieces.word = converted(conversion, w1, random) + converted(conversion, w2, random);
    else
        pieces.word = converted(conversion, w1 + w2, random);

    pieces.characters = randomCharacters(pool, count, random);
    splitCharacters(pieces);
    const bool reversed = format.orderDrawn && randomBelow(random, 2) == 1;
    Text out;
    if (reversed)
        for (auto part = format.parts.rbegin(); part != format.parts.rend(); ++part)
            out += pieces.of(*part);
    else
        for (Part part : format.parts) out += pieces.of(part);
    return out;
}

}  // namespace tornelle
