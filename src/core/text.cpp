#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tornelle {

namespace {

constexpr char32_t ReplacementChar = 0xFFFD;

constexpr char16_t ReservedByteBase = 0xDC00;

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

Text asciiText(const char* s) {
    Text out;
    for (; *s; ++s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
    return out;
}

void appendUtf16(Text& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// One UTF-8 sequence starting at `pos`: its code point and length, or
// U+FFFD over the longest prefix that could have begun a valid sequence, so
// one broken sequence gives one replacement character.
struct Utf8Step {
    char32_t value;
    std::size_t length;
};

Utf8Step decodeUtf8At(std::string_view s, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) return {b0, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    // The allowed range of the second byte excludes overlong forms,
    // surrogates and values past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0Fu;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07u;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return {ReplacementChar, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= s.size()) return {ReplacementChar, i};
        unsigned char b = byte(pos + i);
        if (b < lo || b > hi) return {ReplacementChar, i};
        cp = (cp << 6) | (b & 0x3Fu);
        lo = 0x80;
        hi = 0xBF;
    }
    return {cp, length};
}

// Whether the step stands for bytes that are not UTF-8, rather than for a
// U+FFFD written in the text.
bool isBroken(std::string_view s, std::size_t pos, const Utf8Step& step) {
    return step.value == ReplacementChar && s.substr(pos, 3) != "\xEF\xBF\xBD";
}

}  // namespace

std::size_t codePointCount(TextView text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = codePointAt(text, pos).next) ++count;
    return count;
}

CodePoint codePointAt(TextView text, std::size_t pos) {
    if (pos >= text.size()) return {0, text.size()};
    char16_t u = text[pos];
    if (isHighSurrogate(u) && pos + 1 < text.size() && isLowSurrogate(text[pos + 1])) {
        char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                      (static_cast<char32_t>(text[pos + 1]) - 0xDC00);
        return {cp, pos + 2};
    }
    return {u, pos + 1};
}

std::size_t offsetOfCodePoint(TextView text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) pos = codePointAt(text, pos).next;
    return pos;
}

CodePointIndex::CodePointIndex(TextView text) : text_(text) {
    for (std::size_t pos = 0; pos < text.size(); ++count_) {
        std::size_t next = codePointAt(text, pos).next;
        if (next - pos == 2) pairs_.push_back(count_);
        pos = next;
    }
}

TextView CodePointIndex::at(std::size_t index) const {
    if (index >= count_) return TextView();
    // Every pair before the code point adds one unit to its offset.
    auto before = std::lower_bound(pairs_.begin(), pairs_.end(), index);
    std::size_t offset = index + static_cast<std::size_t>(before - pairs_.begin());
    bool pair = before != pairs_.end() && *before == index;
    return text_.substr(offset, pair ? 2 : 1);
}

Text asciiUpper(TextView text) {
    Text out(text);
    for (char16_t& u : out)
        if (isAsciiLower(u)) u = static_cast<char16_t>(u - u'a' + u'A');
    return out;
}

Text asciiLower(TextView text) {
    Text out(text);
    for (char16_t& u : out)
        if (isAsciiUpper(u)) u = static_cast<char16_t>(u - u'A' + u'a');
    return out;
}

Text numberText(long long value) {
    // to_chars writes what "%lld" does, without printf's format parsing,
    // which the generators would otherwise pay for on every number they make.
    char buf[24];
    const char* begin = buf;
    const char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return Text(begin, end);
}

Text numberText(double value) {
    if (std::isnan(value)) return u"0";
    if (std::isinf(value))
        value =
            value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    // Whole values below 1e15 fit a long long exactly; this also writes -0 as "0".
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return numberText(static_cast<long long>(value));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return asciiText(buf);
}

Text fromUtf8(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        Utf8Step step = decodeUtf8At(utf8, pos);
        appendUtf16(out, step.value);
        pos += step.length;
    }
    return out;
}

bool isMultibyteUtf8(std::string_view bytes) {
    bool multibyte = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const Utf8Step step = decodeUtf8At(bytes, pos);
        if (isBroken(bytes, pos, step)) return false;
        multibyte = true;
        pos += step.length;
    }
    return multibyte;
}

std::string toUtf8(TextView text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t pos = 0; pos < text.size();) {
        CodePoint cp = codePointAt(text, pos);
        bool loneSurrogate = cp.value >= 0xD800 && cp.value <= 0xDFFF;
        appendUtf8(out, loneSurrogate ? ReplacementChar : cp.value);
        pos = cp.next;
    }
    return out;
}

bool startsWith(TextView text, TextView prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(TextView text, TextView suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

Text zeroPadded(long long value, std::size_t width) {
    Text digits = numberText(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), u'0');
    return digits;
}

Text fromPathBytes(std::string_view bytes) {
    Text out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        Utf8Step step = decodeUtf8At(bytes, pos);
        if (isBroken(bytes, pos, step)) {
            // Byte by byte: each one of a broken sequence is kept.
            out.push_back(
                static_cast<char16_t>(ReservedByteBase + static_cast<unsigned char>(bytes[pos++])));
            continue;
        }
        appendUtf16(out, step.value);
        pos += step.length;
    }
    return out;
}

std::string toPathBytes(TextView path) {
    std::string out;
    out.reserve(path.size() * 3);
    for (std::size_t pos = 0; pos < path.size();) {
        CodePoint cp = codePointAt(path, pos);
        if (cp.value >= ReservedByteBase + 0x80u && cp.value <= ReservedByteBase + 0xFFu)
            out.push_back(static_cast<char>(cp.value - ReservedByteBase));
        else
            appendUtf8(out, cp.value >= 0xD800 && cp.value <= 0xDFFF ? ReplacementChar : cp.value);
        pos = cp.next;
    }
    return out;
}

}  // namespace tornelle
