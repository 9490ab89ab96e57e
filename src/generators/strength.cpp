#include "generators/strength.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Whether the conversion leaves a word as it is.
bool keepsWords(long long conversion) {
    return conversion != Lower && conversion != Upper && conversion != Initial &&
           conversion != RandomCase;
}

Text converted(const Text& word, long long conversion) {
    switch (conversion) {
        case Lower:
        case RandomCase:
            // Every case variant comes from the lower-case form and its
            // letters: the form's entropy plus one bit per letter.
            return asciiLower(word);
        case Upper:
            return asciiUpper(word);
        case Initial:
            return initialCase(word);
        default:
            return word;
    }
}

// How often each text comes up, in a table open-addressed on the texts'
// hash: a full dictionary is counted at start-up, without a node or a copy
// per word. The texts stay where they are.
class TextCounts {
  public:
    explicit TextCounts(std::size_t texts) {
        std::size_t capacity = 16;
        while (capacity < 2 * texts) capacity *= 2;
        slots_.resize(capacity);
    }

    void add(TextView text, long long weight) {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const char16_t unit : text) {
            hash ^= unit;
            hash *= 1099511628211ull;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.count == 0) {
                slot = {hash, weight, text};
                return;
            }
            if (slot.hash == hash && slot.text == text) {
                slot.count += weight;
                return;
            }
        }
    }

    double entropy(double total) const {
        double bits = 0;
        for (const Slot& slot : slots_) {
            if (slot.count == 0) continue;
            const double p = static_cast<double>(slot.count) / total;
            bits -= p * std::log2(p);
        }
        return bits;
    }

  private:
    struct Slot {
        std::uint64_t hash = 0;
        long long count = 0;  // 0: free; every text comes up at least once
        TextView text;
    };
    std::vector<Slot> slots_;
};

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
    const auto count = static_cast<std::size_t>(drawn);
    // Reserved in full, so that the texts counted never move.
    std::vector<Text> convertedWords;
    if (!keepsWords(conversion)) convertedWords.reserve(count);
    TextCounts counts(count);
    long long letters = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Slots past the table's end all draw its last word.
        const long long weight = static_cast<long long>(i) == last ? slots - last : 1;
        const Text& word = words[i];
        if (conversion == RandomCase)
            letters += std::count_if(word.begin(), word.end(), isAsciiLetter) * weight;
        if (!word.empty()) draw.alwaysEmpty = false;
        if (keepsWords(conversion)) {
            counts.add(word, weight);
        } else {
            counts.add(convertedWords.emplace_back(converted(word, conversion)), weight);
        }
    }
    const auto total = static_cast<double>(slots);
    draw.bits = counts.entropy(total);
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
