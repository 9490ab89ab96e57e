/*
 * Replaces text until no occurrence is left or a limit is passed, and reads numbers leniently from
 * the start of a text. Str_Replace only records that it gave up; told passes that on to the user.
 * wholeValue builds on Str_Value, so a text that starts with no number gives 0 in both.
 */
#include "core/str_util.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/ports.h"

namespace tornelle {

namespace {

constexpr int MaxReplacements = 1000;
constexpr double WholeLimit = 1e15;

}  // namespace

Replaced Str_Replace(TextView text, TextView find, TextView replacement) {
    Replaced out{Text(text)};
    Text& work = out.text;
    if (find.empty()) return out;
    int count = 0;
    std::size_t from = 0;
    for (;;) {
        std::size_t pos = work.find(find, from);
        if (pos == Text::npos) return out;
        work.replace(pos, find.size(), replacement);
        // Counted after the replacing, so the 1001st replacement is still made. The limit ends the
        // loop when the replacement itself contains `find` and would match forever.
        if (++count > MaxReplacements) {
            out.stopped = true;
            return out;
        }
        // Nothing before `pos` held an occurrence, so the next one can start
        // no earlier than where it would reach into the replacement; this
        // finds the same occurrence a search from the first character would.
        from = pos >= find.size() - 1 ? pos - (find.size() - 1) : 0;
    }
}

Text told(Replaced replaced, Dialogs& dialogs) {
    if (replaced.stopped) dialogs.inform(Text(TooManyReplacementsMessage));
    return std::move(replaced.text);
}

double Str_Value(TextView text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t')) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    // The number as ASCII, for a locale-free conversion.
    std::string number;
    bool point = false;
    bool anyDigit = false;
    // from_chars reports overflow and underflow with the same error; a nonzero digit before the
    // point tells them apart.
    bool nonzeroWhole = false;
    for (; pos < text.size(); ++pos) {
        char16_t u = text[pos];
        if (isAsciiDigit(u)) {
            anyDigit = true;
            if (!point && u != u'0') nonzeroWhole = true;
        } else if (u == u'.' && !point) {
            point = true;
        } else {
            // A second point or any other character ends the number: "12.5.3" gives 12.5, and
            // "1e5" gives 1.
            break;
        }
        number.push_back(static_cast<char>(u));
    }
    if (!anyDigit) return 0;
    double value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                     std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        value = nonzeroWhole ? std::numeric_limits<double>::max() : 0.0;
    else if (ec != std::errc())
        value = 0;
    return negative ? -value : value;
}

long long wholeValue(TextView text) {
    double value = std::trunc(Str_Value(text));
    // Clamped before the cast, because converting a double outside the range of long long is
    // undefined.
    if (value > WholeLimit) value = WholeLimit;
    if (value < -WholeLimit) value = -WholeLimit;
    return static_cast<long long>(value);
}

}  // namespace tornelle
