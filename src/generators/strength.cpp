#include "generators/strength.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "generators/pattern.h"

namespace tornelle {

// What the figure rests on. Every draw r is taken as uniform, so floor(k r)
// takes each of its k values with chance 1/k, independently of the others.
// Only the last word pair reaches the text: w1 and w2 are each one of the
// first max(DicCount, 1) slots with equal chance (a slot past the table's
// end reads its last one). A word becomes its conversion's form; where the
// conversion draws the case, each of the L(f) letters a-z of the form f is
// then lower or upper case with chance 1/2, so each case variant of f has
// chance Q(f) 2^-L(f), with Q(f) the share of the slots whose word has that
// form (such a form is in lower case, so no two forms share a variant).
// Each random character is a position of the pool with equal chance.
//
// The figure is -log2 U, where U is at least P(t) for every text t:
//
// 1. A pool without half a surrogate pair gives whole code points, and a
//    whole code point reads as itself after any text, as any text after it
//    does (its last unit is no high surrogate). So the code points of a
//    text are those of its pieces in order, and a run of random characters
//    always gives its count of them. With the word standing once, those
//    counts, taken from either end, fix where each piece lies in t: t comes
//    from one word text and one character for each drawn position it
//    shows, and P(t) <= g p^c, with g the chance of the likeliest word
//    text, p that of the likeliest character and c the positions shown (a
//    position that stands twice, as the one character of [n][word][n],
//    counts once: its second place only has to agree). The t made of the
//    likeliest pieces has that chance, so this U is exact.
// 2. With the word standing more than once, the pieces before its first
//    place are runs, so t and the word's length in code units fix every
//    piece: P(t) <= D g p^c, with D the number of word lengths.
// 3. Where a draw puts the parts in their order or the reverse, P(t) =
//    (P1(t) + P2(t)) / 2 <= U of 1., both orders holding the same pieces.
//    For head, word, tail with an odd n >= 3, the head one character the
//    longer, the exact value: with m = (n - 1) / 2, t reads x z y with x
//    and y m code points each, and
//      P(t) = 1/2 p_m(x) p_m(y) V(z),
//      V(z) = p(first of z) P_W(z without it) + p(last of z) P_W(z without it),
//    so max P = 1/2 p^(2m) max V. V <= p g where only one term can be
//    nonzero; both are where z = c + u + e with u + e and c + u word texts,
//    or where z is one character and the word can be empty, and those z
//    are enumerated. With n even, head and tail are runs of one length and
//    the two orders are alike in chance; with n = 1 they give the same
//    text: 1. is exact there.
// 4. Two joined words: the conversion acts on each character, or on each
//    word for the initials, so the text is v1 + v2, two independent word
//    texts, and P(t) is the sum over the splits t = a + b of P_W(a) P_W(b).
//    A text with one split has at most g^2; one with more has a word text a
//    that is a proper prefix of another, a + x, and b = x + b'. Those texts
//    are enumerated and their sums taken; U = max(g^2, those sums). Where
//    that would take too long, U = g * (sum over lengths l of g_l), g_l the
//    likeliest word text of l code units: a split at length l adds at most
//    g_l g.
// A pool holding half a surrogate pair gives no bound this way, and a row
// whose text shows its characters then gets 0 bits (no saved file can hold
// such a pool: CP932 has no surrogates).

namespace {

// Code units the enumerations of 3. and 4. may read before the bound that
// needs none is taken instead: a few milliseconds.
constexpr long long SearchBudget = 2'000'000;

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The units of the first and of the last code point.
std::size_t firstCodePoint(TextView text) {
    return codePointAt(text, 0).next;
}

std::size_t lastCodePoint(TextView text) {
    const std::size_t n = text.size();
    return n >= 2 && isLowSurrogate(text[n - 1]) && isHighSurrogate(text[n - 2]) ? 2 : 1;
}

// log2 of a sum of 2^x over the given x.
double log2Sum(const std::vector<double>& exponents) {
    const double top = *std::max_element(exponents.begin(), exponents.end());
    double sum = 0;
    for (double x : exponents) sum += std::exp2(x - top);
    return top + std::log2(sum);
}

// How often each text comes up, in a table open-addressed on the texts'
// hash: a full dictionary is counted at start-up without a node per word.
// The texts stay where they are.
class TextCounts {
  public:
    explicit TextCounts(std::size_t texts) {
        std::size_t capacity = 16;
        while (capacity < 2 * texts) capacity *= 2;
        slots_.resize(capacity);
    }

    void add(TextView text, long long weight) {
        Slot& slot = slots_[indexOf(text)];
        if (slot.count == 0) slot.text = text;
        slot.count += weight;
    }

    // 0 for a text that never comes up.
    long long count(TextView text) const { return slots_[indexOf(text)].count; }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (const Slot& slot : slots_)
            if (slot.count != 0) visit(slot.text, slot.count);
    }

  private:
    struct Slot {
        long long count = 0;  // 0: free; every text counted comes up
        TextView text;
    };

    // The slot that holds the text, or the free one where it would go.
    std::size_t indexOf(TextView text) const {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const char16_t unit : text) {
            hash ^= unit;
            hash *= 1099511628211ull;
        }
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = static_cast<std::size_t>(hash) & mask;
        while (slots_[i].count != 0 && slots_[i].text != text) i = (i + 1) & mask;
        return i;
    }

    std::vector<Slot> slots_;
};

// The forms a drawn word takes under the conversion, with the slots that
// give each.
class WordForms {
  public:
    WordForms(const std::vector<Text>& words, int dicCount, const ConversionRule& conversion)
        : drawsCase_(conversion.drawsCase), counts_(words.size()) {
        const long long slots = std::max(dicCount, 1);
        const long long last = static_cast<long long>(words.size()) - 1;
        const long long drawn = words.empty() ? 1 : std::min(slots - 1, last) + 1;
        log2Slots_ = std::log2(static_cast<double>(slots));
        // Words kept as they are are counted where they stand, without a
        // copy; other forms are reserved in full, so that they never move.
        const bool kept = conversion.form == Conversions[pattern::Keep].form;
        if (!kept) forms_.reserve(static_cast<std::size_t>(drawn));
        for (long long i = 0; i < drawn; ++i) {
            const TextView word = words.empty() ? TextView() : words[static_cast<std::size_t>(i)];
            // Slots past the table's end all draw its last word.
            const long long weight = i == drawn - 1 ? slots - i : 1;
            counts_.add(kept ? word : forms_.emplace_back(conversion.form(word)), weight);
        }
        counts_.forEach([&](TextView form, long long) {
            all_.push_back(form);
            likeliest_ = std::max(likeliest_, log2Chance(form));
        });
    }

    long long count(TextView form) const { return counts_.count(form); }
    // The letters whose case a draw decides.
    long long letters(TextView form) const {
        return drawsCase_ ? std::count_if(form.begin(), form.end(), isAsciiLower) : 0;
    }
    // log2 of the chance of one text of the form; -inf for no form.
    double log2Chance(TextView form) const {
        const long long n = count(form);
        if (n == 0) return -std::numeric_limits<double>::infinity();
        return std::log2(static_cast<double>(n)) - log2Slots_ - static_cast<double>(letters(form));
    }
    double log2Slots() const { return log2Slots_; }
    double log2Likeliest() const { return likeliest_; }
    // Each form once, in no order.
    const std::vector<TextView>& all() const { return all_; }
    bool drawsCase() const { return drawsCase_; }

  private:
    bool drawsCase_;
    double log2Slots_ = 0;
    double likeliest_ = -std::numeric_limits<double>::infinity();
    std::vector<Text> forms_;
    TextCounts counts_;
    std::vector<TextView> all_;
};

// The pool's characters and how often each stands there.
struct PoolDraw {
    explicit PoolDraw(TextView pool) {
        for (std::size_t pos = 0; pos < pool.size();) {
            const CodePoint c = codePointAt(pool, pos);
            if (c.value >= 0xD800 && c.value <= 0xDFFF) whole = false;
            likeliest = std::max(likeliest, ++counts[pool.substr(pos, c.next - pos)]);
            ++length;
            pos = c.next;
        }
    }
    // -log2 of the likeliest character's chance.
    double bits() const {
        return std::log2(static_cast<double>(length) / static_cast<double>(likeliest));
    }

    std::unordered_map<TextView, long long> counts;
    long long length = 0;
    long long likeliest = 0;
    bool whole = true;  // no half surrogate pair
};

long long count(const FormatRule& format, Part part) {
    return std::count(format.parts.begin(), format.parts.end(), part);
}

// The drawn positions of a run of n characters that the text shows.
long long positionsShown(const FormatRule& format, long long n) {
    const bool head = count(format, Part::Head) > 0, tail = count(format, Part::Tail) > 0;
    if (count(format, Part::Characters) > 0 || (head && tail)) return n;
    if (n == 1) return head || tail ? 1 : 0;
    return head ? n - n / 2 : tail ? n / 2 : 0;
}

// 4.: log2 of the likeliest text of two joined words.
double log2LikeliestJoin(const WordForms& forms) {
    double best = 2 * forms.log2Likeliest();
    std::vector<TextView> sorted = forms.all();
    std::sort(sorted.begin(), sorted.end());
    long long work = 0;
    // log2 of the chance of t, summed over its splits.
    const auto log2Splits = [&](const Text& t) {
        double sum = 0;
        for (std::size_t k = 0; k <= t.size(); ++k) {
            const TextView view(t);
            if (const long long a = forms.count(view.substr(0, k)))
                sum += static_cast<double>(a) * static_cast<double>(forms.count(view.substr(k)));
        }
        work += static_cast<long long>(t.size()) + 1;
        return std::log2(sum) - 2 * forms.log2Slots() - static_cast<double>(forms.letters(t));
    };
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const TextView a = sorted[i];
        for (std::size_t j = i + 1; j < sorted.size() && startsWith(sorted[j], a); ++j) {
            const TextView x = sorted[j].substr(a.size());
            for (auto b = std::lower_bound(sorted.begin(), sorted.end(), x);
                 b != sorted.end() && startsWith(*b, x); ++b) {
                work += static_cast<long long>(b->size());
                if (work > SearchBudget) {
                    // Each split length l adds at most g_l g.
                    std::map<std::size_t, double> byLength;
                    for (TextView form : sorted) {
                        auto [at, added] = byLength.emplace(form.size(), forms.log2Chance(form));
                        if (!added) at->second = std::max(at->second, forms.log2Chance(form));
                    }
                    std::vector<double> exponents;
                    for (const auto& [length, chance] : byLength) exponents.push_back(chance);
                    return forms.log2Likeliest() + log2Sum(exponents);
                }
                if (forms.count(b->substr(x.size())) == 0) continue;
                best = std::max(best, log2Splits(Text(a) + Text(*b)));
            }
        }
    }
    return best;
}

// 3.: log2 of max V, or nothing where the enumeration would take too long.
std::optional<double> log2LikeliestMiddle(const WordForms& forms, const PoolDraw& pool) {
    // The commonest pool character of each form a character can take in a word.
    std::unordered_map<Text, long long> poolForms;
    for (const auto& [c, n] : pool.counts) {
        long long& best = poolForms[forms.drawsCase() ? asciiLower(c) : Text(c)];
        best = std::max(best, n);
    }
    const auto poolCount = [&](TextView c) {
        const auto at = poolForms.find(Text(c));
        return at == poolForms.end() ? 0LL : at->second;
    };
    const double log2Length = std::log2(static_cast<double>(pool.length));
    const double log2Likeliest = std::log2(static_cast<double>(pool.likeliest)) - log2Length;
    std::vector<double> candidates{log2Likeliest + forms.log2Likeliest()};
    if (forms.count(u"") > 0) candidates.push_back(1 + log2Likeliest + forms.log2Chance(u""));

    // The word texts u + e, by u, for each e a pool character can be.
    std::unordered_multimap<TextView, TextView> byInit;
    for (TextView a : forms.all()) {
        if (a.empty()) continue;
        const std::size_t e = lastCodePoint(a);
        if (poolCount(a.substr(a.size() - e)) > 0) byInit.emplace(a.substr(0, a.size() - e), a);
    }
    long long work = 0;
    for (TextView b : forms.all()) {
        if (b.empty()) continue;
        const std::size_t c = firstCodePoint(b);
        const long long cCount = poolCount(b.substr(0, c));
        if (cCount == 0) continue;
        const TextView u = b.substr(c);
        const auto [from, to] = byInit.equal_range(u);
        for (auto at = from; at != to; ++at) {
            work += static_cast<long long>(b.size());
            if (work > SearchBudget) return std::nullopt;
            const TextView a = at->second;
            const TextView e = a.substr(u.size());
            // V = 2^-L(u) / (slots * length) * (count(c) Q(a) 2^-L(e) + count(e) Q(b) 2^-L(c)).
            const double bracket =
                static_cast<double>(cCount * forms.count(a)) * std::exp2(-forms.letters(e)) +
                static_cast<double>(poolCount(e) * forms.count(b)) *
                    std::exp2(-forms.letters(b.substr(0, c)));
            candidates.push_back(std::log2(bracket) - static_cast<double>(forms.letters(u)) -
                                 forms.log2Slots() - log2Length);
        }
    }
    return *std::max_element(candidates.begin(), candidates.end());
}

// Head, word and tail, in either order, the two runs of unequal length.
bool unevenAroundWord(const FormatRule& format, long long n) {
    const std::vector<Part>& p = format.parts;
    return format.orderDrawn && !format.bothWords && p.size() == 3 && p[1] == Part::Word &&
           ((p[0] == Part::Head && p[2] == Part::Tail) ||
            (p[0] == Part::Tail && p[2] == Part::Head)) &&
           n % 2 == 1 && n >= 3;
}

}  // namespace

double Strength_Bits(const GenSetupRow& row, const std::vector<Text>& dicWords, int dicCount) {
    const FormatRule& format = formatRule(row.format.value_or(0));
    const ConversionRule& conversion = conversionRule(row.conversion.value_or(0));
    const PoolDraw pool(cellText(row.characters));
    // An empty pool gives an empty run, however many characters are drawn.
    const long long n =
        pool.length == 0 ? 0 : std::clamp(row.count.value_or(0), 0LL, MaxRandomCharacters);
    const long long shown = positionsShown(format, n);
    if (shown > 0 && !pool.whole) return 0;
    const double charBits = shown == 0 ? 0 : static_cast<double>(shown) * pool.bits();
    const long long wordPlaces = count(format, Part::Word);
    // A text without the word needs no look at the word table.
    if (wordPlaces == 0) return charBits;

    const WordForms forms(dicWords, dicCount, conversion);
    if (unevenAroundWord(format, n)) {
        if (const auto middle = log2LikeliestMiddle(forms, pool))
            return 1 + static_cast<double>(n - 1) * pool.bits() - *middle;
    }
    double wordBits = -(format.bothWords ? log2LikeliestJoin(forms) : forms.log2Likeliest());
    if (wordPlaces > 1) {
        std::vector<std::size_t> lengths;
        for (TextView form : forms.all()) lengths.push_back(form.size());
        std::sort(lengths.begin(), lengths.end());
        const auto distinct = std::unique(lengths.begin(), lengths.end()) - lengths.begin();
        const double words = format.bothWords
                                 ? 2.0 * static_cast<double>(lengths[distinct - 1] - lengths[0]) + 1
                                 : static_cast<double>(distinct);
        wordBits -= std::log2(words);
    }
    return charBits + wordBits;
}

double Strength_Bits(const AppState& state, int row) {
    if (row < 1 || row >= static_cast<int>(state.GenSetup.size())) return 0;
    return Strength_Bits(state.GenSetup[static_cast<std::size_t>(row)], state.DicWords,
                         state.DicCount);
}

Text strengthText(double bits) {
    return u"強度 約" + numberText(static_cast<long long>(std::floor(std::max(bits, 0.0)))) +
           u"ビット";
}

}  // namespace tornelle
