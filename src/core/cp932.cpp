#include "core/cp932.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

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

// Characters that other tables (JIS X 0208 as Unicode maps it, the input
// methods of Linux desktops) give for what CP932 holds as another one: each
// is written as the bytes of that one, and so reads back as it. Input
// methods type U+301C for から where Windows types U+FF5E.
constexpr std::pair<char16_t, std::uint16_t> LookAlikes[] = {
    {u'\u301C', 0x8160},  // 〜 as ～
    {u'\u2212', 0x817C},  // − as －
    {u'\u2016', 0x8161},  // ‖ as ∥
    {u'\u00A2', 0x8191},  // ¢ as ￠
    {u'\u00A3', 0x8192},  // £ as ￡
    {u'\u00AC', 0x81CA},  // ¬ as ￢
    {u'\u2014', 0x815C},  // — as ―
    {u'\u00A6', 0xFA55},  // ¦ as ￤
};

std::uint16_t pairChar(unsigned lead, unsigned trail) {
    if (lead < FirstLead || lead > LastLead || trail < FirstTrail || trail > LastTrail)
        return NoChar;
    return cp932_tables::pair[(lead - FirstLead) * TrailCount + (trail - FirstTrail)];
}

// A byte that decoding can only ever give as its reserved code unit.
bool decodesReserved(unsigned byte) {
    return cp932_tables::single[byte] == NoChar;
}

unsigned firstByte(std::uint16_t bytes) {
    return bytes > 0xFF ? bytes >> 8 : bytes;
}

// From a UTF-16 code unit to its preferred CP932 bytes: a value below 0x100
// is one byte, a larger one a lead and a trail byte, NoChar none.
struct ReverseMap {
    std::array<std::uint16_t, 0x10000> bytes;
    // The other forms of the few characters that have several (unit, form),
    // by unit and then by preference.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> others;

    ReverseMap() {
        bytes.fill(NoChar);
        std::vector<std::pair<std::uint16_t, std::uint16_t>> forms;
        for (unsigned b = 0; b < 256; ++b)
            if (cp932_tables::single[b] != NoChar) forms.emplace_back(cp932_tables::single[b], b);
        for (unsigned lead = FirstLead; lead <= LastLead; ++lead)
            for (unsigned trail = FirstTrail; trail <= LastTrail; ++trail) {
                std::uint16_t u = pairChar(lead, trail);
                if (u != NoChar) forms.emplace_back(u, std::uint16_t(lead << 8 | trail));
            }
        std::sort(forms.begin(), forms.end(), [](auto a, auto b) {
            return a.first != b.first ? a.first < b.first
                                      : cp932FormRank(a.second) < cp932FormRank(b.second);
        });
        for (auto [unit, form] : forms) {
            if (bytes[unit] == NoChar)
                bytes[unit] = form;
            else
                others.emplace_back(unit, form);
        }
        // A look-alike takes every form of the character it stands for.
        for (auto [unit, form] : LookAlikes) {
            const std::uint16_t target = pairChar(form >> 8, form & 0xFF);
            bytes[unit] = bytes[target];
            for (std::size_t i = 0, n = others.size(); i < n; ++i)
                if (others[i].first == target) others.emplace_back(unit, others[i].second);
        }
        std::stable_sort(others.begin(), others.end(),
                         [](auto a, auto b) { return a.first < b.first; });
        // The reserved units of bytes that are not characters on their own
        // go back to those bytes. Other reserved units are unencodable, so a
        // text never turns into bytes that read back as something else.
        for (unsigned b = 0; b < 256; ++b)
            if (decodesReserved(b)) bytes[ReservedBase + b] = std::uint16_t(b);
    }

    // The bytes of `unit` after the lone byte `before`: its preferred form
    // unless the two would read back as one pair, then its best other form
    // that does not; NoChar when every form would.
    std::uint16_t formAfter(unsigned before, std::uint16_t unit, std::uint16_t preferred) const {
        if (pairChar(before, firstByte(preferred)) == NoChar) return preferred;
        auto it =
            std::lower_bound(others.begin(), others.end(), unit,
                             [](const auto& other, std::uint16_t u) { return other.first < u; });
        for (; it != others.end() && it->first == unit; ++it)
            if (pairChar(before, firstByte(it->second)) == NoChar) return it->second;
        return NoChar;
    }
};

const ReverseMap& reverseMap() {
    static const ReverseMap map;
    return map;
}

// A character's CP932 bytes (NoChar when it has none) and where it lies; a
// surrogate pair is one character.
struct Encoded {
    std::uint16_t bytes;
    std::size_t pos, next;
};

// The preferred form of the character at `pos`, whatever stands around it.
Encoded encodeAt(const ReverseMap& map, TextView text, std::size_t pos) {
    const char16_t unit = text[pos];
    if (unit < 0xD800 || unit > 0xDFFF) return {map.bytes[unit], pos, pos + 1};
    CodePoint cp = codePointAt(text, pos);
    return {cp.value > 0xFFFF ? NoChar : map.bytes[cp.value], pos, cp.next};
}

// Gives `visit` every character's bytes in order, until it returns false.
// A reserved byte (of a byte that is not a character on its own) directly
// before a character whose bytes it pairs with would read back as one other
// character: that character is written in another of its forms when one
// avoids the pairing (decoding never gives anything else), and otherwise the
// reserved byte has no form. So the reserved byte waits for its successor.
template <typename Visit>
void forEachEncoded(TextView text, Visit visit) {
    const ReverseMap& map = reverseMap();
    Encoded waiting{NoChar, 0, 0};
    bool isWaiting = false;
    for (std::size_t pos = 0; pos < text.size();) {
        Encoded e = encodeAt(map, text, pos);
        pos = e.next;
        if (isWaiting) {
            if (e.bytes != NoChar) {
                std::uint16_t fit =
                    map.formAfter(waiting.bytes, static_cast<std::uint16_t>(text[e.pos]), e.bytes);
                if (fit == NoChar)
                    waiting.bytes = NoChar;
                else
                    e.bytes = fit;
            }
            if (!visit(waiting)) return;
            isWaiting = false;
        }
        if (e.bytes <= 0xFF && decodesReserved(e.bytes)) {
            waiting = e;
            isWaiting = true;
        } else if (!visit(e)) {
            return;
        }
    }
    if (isWaiting) visit(waiting);
}

// Encodes into `out` when given; returns the offset of the first character
// without a CP932 form, or nothing. A whole data.dat goes through here on
// every save, so the bytes go into a buffer sized for the worst case, cut to
// length at the end.
std::optional<std::size_t> encodeInto(TextView text, std::string* out) {
    std::string buffer;
    if (out) buffer.resize(text.size() * 2);
    char* write = buffer.data();
    std::optional<std::size_t> bad;
    forEachEncoded(text, [&](const Encoded& e) {
        if (e.bytes == NoChar) {
            bad = e.pos;
            return false;
        }
        if (out) {
            if (e.bytes > 0xFF) *write++ = static_cast<char>(e.bytes >> 8);
            *write++ = static_cast<char>(e.bytes & 0xFF);
        }
        return true;
    });
    if (bad) return bad;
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
    // No character takes more code units than bytes: written in place into
    // room for the worst case, cut to length at the end.
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    char16_t* write = out.data() + start;
    const auto* read = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = read + bytes.size();
    while (read < end) {
        const unsigned b = *read++;
        std::uint16_t u = cp932_tables::single[b];
        if (u == NoChar && read < end) {
            u = pairChar(b, *read);
            if (u != NoChar) ++read;
        }
        *write++ = u != NoChar ? static_cast<char16_t>(u) : static_cast<char16_t>(ReservedBase + b);
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

bool cp932Encode(TextView text, std::string& out, std::size_t* badIndex) {
    std::optional<std::size_t> bad = encodeInto(text, &out);
    if (bad && badIndex) *badIndex = *bad;
    return !bad;
}

bool holdsReservedUnit(TextView text) {
    return std::any_of(text.begin(), text.end(), [](char16_t unit) {
        return unit >= ReservedBase && unit <= ReservedBase + 0xFF;
    });
}

std::optional<std::size_t> firstUnencodable(TextView text) {
    return encodeInto(text, nullptr);
}

Text readBackForm(TextView text) {
    Text out(text);
    for (char16_t& unit : out) {
        for (auto [lookAlike, form] : LookAlikes)
            if (unit == lookAlike) unit = static_cast<char16_t>(pairChar(form >> 8, form & 0xFF));
    }
    return out;
}

std::vector<TextView> unencodableCharacters(TextView text) {
    std::vector<TextView> found;
    forEachEncoded(text, [&](const Encoded& e) {
        if (e.bytes != NoChar) return true;
        const TextView c = text.substr(e.pos, e.next - e.pos);
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return true;
    });
    return found;
}

bool replaceUnencodable(Text& text) {
    if (!encodeInto(text, nullptr)) return false;
    Text out;
    out.reserve(text.size());
    forEachEncoded(text, [&](const Encoded& e) {
        if (e.bytes == NoChar)
            out.push_back(u'?');
        else
            out.append(TextView(text).substr(e.pos, e.next - e.pos));
        return true;
    });
    text = std::move(out);
    return true;
}

}  // namespace tornelle
