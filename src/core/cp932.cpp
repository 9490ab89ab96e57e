#include "core/cp932.h"

#include <array>
#include <cstdint>

#include "core/cp932_forms.h"

namespace tornelle {

namespace cp932_tables {
// Generated at build time by tools/cp932_tablegen; 0xFFFF: not a character.
extern const std::uint16_t single[256];
extern const std::uint16_t pair[124 * 189];
}  // namespace cp932_tables

namespace {

constexpr std::uint16_t NoChar = 0xFFFF;
constexpr unsigned FirstLead = 0x81, LastLead = 0xFC;
constexpr unsigned FirstTrail = 0x40, LastTrail = 0xFC;
constexpr unsigned TrailCount = LastTrail - FirstTrail + 1;
constexpr char16_t ReservedBase = 0xDC00;

std::uint16_t pairChar(unsigned lead, unsigned trail) {
    if (lead < FirstLead || lead > LastLead || trail < FirstTrail || trail > LastTrail)
        return NoChar;
    return cp932_tables::pair[(lead - FirstLead) * TrailCount + (trail - FirstTrail)];
}

// A byte that decoding can only ever give as its reserved code unit.
bool decodesReserved(unsigned byte) {
    return cp932_tables::single[byte] == NoChar;
}

// From a UTF-16 code unit to its preferred CP932 bytes: a value below 0x100
// is one byte, a larger one a lead and a trail byte, NoChar none.
struct ReverseMap {
    std::array<std::uint16_t, 0x10000> bytes;
    void offer(std::uint16_t unit, unsigned form) {
        std::uint16_t& kept = bytes[unit];
        if (kept == NoChar || cp932FormRank(form) < cp932FormRank(kept))
            kept = static_cast<std::uint16_t>(form);
    }
    ReverseMap() {
        bytes.fill(NoChar);
        for (unsigned b = 0; b < 256; ++b)
            if (cp932_tables::single[b] != NoChar) offer(cp932_tables::single[b], b);
        for (unsigned lead = FirstLead; lead <= LastLead; ++lead)
            for (unsigned trail = FirstTrail; trail <= LastTrail; ++trail) {
                std::uint16_t u = pairChar(lead, trail);
                if (u != NoChar) offer(u, lead << 8 | trail);
            }
        // The reserved units of bytes that are not characters on their own
        // go back to those bytes. Other reserved units are unencodable, so a
        // text never turns into bytes that read back as something else.
        for (unsigned b = 0; b < 256; ++b)
            if (decodesReserved(b)) bytes[ReservedBase + b] = std::uint16_t(b);
    }
};

const ReverseMap& reverseMap() {
    static const ReverseMap map;
    return map;
}

// The CP932 form of the character at `pos` (NoChar when there is none) and
// the offset after the character; a surrogate pair is one character.
struct Encoded {
    std::uint16_t bytes;
    std::size_t next;
};

Encoded encodeAt(const ReverseMap& map, TextView text, std::size_t pos) {
    CodePoint cp = codePointAt(text, pos);
    if (cp.value > 0xFFFF) return {NoChar, cp.next};
    std::uint16_t bytes = map.bytes[cp.value];
    // A lone lead byte followed by a byte it pairs with would read back as
    // one other character: such a text has no CP932 form. Decoding never
    // gives one; an edit beside the reserved unit can.
    if (bytes <= 0xFF && decodesReserved(bytes) && cp.next < text.size()) {
        CodePoint after = codePointAt(text, cp.next);
        std::uint16_t next = after.value > 0xFFFF ? NoChar : map.bytes[after.value];
        if (next != NoChar && pairChar(bytes, next > 0xFF ? next >> 8 : next) != NoChar)
            return {NoChar, cp.next};
    }
    return {bytes, cp.next};
}

// Encodes into `out` when given; returns the offset of the first character
// without a CP932 form, or nothing. A whole data.dat goes through here on
// every save, so a unit that is no surrogate skips the code point decoding,
// and the bytes go into a buffer sized for the worst case, cut to length at
// the end.
std::optional<std::size_t> encodeInto(TextView text, std::string* out) {
    const ReverseMap& map = reverseMap();
    std::string buffer;
    if (out) buffer.resize(text.size() * 2);
    char* write = buffer.data();
    for (std::size_t pos = 0; pos < text.size();) {
        const char16_t unit = text[pos];
        if (unit < 0x80) {  // ASCII stands for itself: most of a data file
            if (out) *write++ = static_cast<char>(unit);
            ++pos;
            continue;
        }
        Encoded e = unit >= 0xD800 && unit <= 0xDFFF ? encodeAt(map, text, pos)
                                                     : Encoded{map.bytes[unit], pos + 1};
        if (e.bytes == NoChar) return pos;
        if (out) {
            if (e.bytes > 0xFF) *write++ = static_cast<char>(e.bytes >> 8);
            *write++ = static_cast<char>(e.bytes & 0xFF);
        }
        pos = e.next;
    }
    if (out) {
        buffer.resize(static_cast<std::size_t>(write - buffer.data()));
        *out = std::move(buffer);
    }
    return std::nullopt;
}

}  // namespace

Text cp932Decode(std::string_view bytes) {
    Text out;
    cp932DecodeAppend(bytes, out);
    return out;
}

void cp932DecodeAppend(std::string_view bytes, Text& out) {
    out.reserve(out.size() + bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned b = static_cast<unsigned char>(bytes[i]);
        std::uint16_t u = cp932_tables::single[b];
        if (u == NoChar && i + 1 < bytes.size()) {
            u = pairChar(b, static_cast<unsigned char>(bytes[i + 1]));
            if (u != NoChar) ++i;
        }
        out.push_back(u != NoChar ? static_cast<char16_t>(u)
                                  : static_cast<char16_t>(ReservedBase + b));
    }
}

bool cp932Encode(TextView text, std::string& out, std::size_t* badIndex) {
    std::optional<std::size_t> bad = encodeInto(text, &out);
    if (bad && badIndex) *badIndex = *bad;
    return !bad;
}

std::optional<std::size_t> firstUnencodable(TextView text) {
    return encodeInto(text, nullptr);
}

bool replaceUnencodable(Text& text) {
    const ReverseMap& map = reverseMap();
    if (!encodeInto(text, nullptr)) return false;
    Text out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        Encoded e = encodeAt(map, text, pos);
        if (e.bytes == NoChar)
            out.push_back(u'?');
        else
            out.append(TextView(text).substr(pos, e.next - pos));
        pos = e.next;
    }
    text = std::move(out);
    return true;
}

}  // namespace tornelle
