#include "records/site_table.h"

#include "core/cp932.h"

namespace tornelle {

const Text& cellOf(const AppState& state, int row, Field field) {
    return cellText(state.SiteData[static_cast<std::size_t>(row)].field[field]);
}

const Text& siteOf(const AppState& state, int row) {
    return cellOf(state, row, Site);
}

Text loginDetail(const AppState& state, int row) {
    return u"(ID=" + cellOf(state, row, ID) + u" / PASS=" + cellOf(state, row, Pass) + u" / NAME=" +
           cellOf(state, row, Name) + u")";
}

int findSiteRow(const AppState& state, TextView site) {
    int found = -1;
    for (int row = 0; row <= state.DataCount; ++row) {
        if (siteOf(state, row) == site) found = row;
    }
    return found;
}

std::optional<int> firstUnstorableField(const std::array<Text, FieldCount>& fields) {
    for (int i = 0; i < FieldCount; ++i) {
        if (firstUnencodable(fields[static_cast<std::size_t>(i)])) return i;
    }
    return std::nullopt;
}

namespace {

// Characters that show nothing on their own (controls, spaces other than
// the ideographic one, joiners, marks that combine with what stands before
// them, lone surrogates) are named by their code instead.
bool showsNothing(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x300 && c <= 0x36F) ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x205F && c <= 0x206F) || (c >= 0xD800 && c <= 0xDFFF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE0FFF);
}

Text codeName(char32_t c) {
    constexpr char16_t Digits[] = u"0123456789ABCDEF";
    Text hex;
    for (char32_t rest = c; rest != 0 || hex.size() < 4; rest >>= 4)
        hex.insert(hex.begin(), Digits[rest & 0xF]);
    return u"U+" + hex;
}

Text characterText(TextView c) {
    const char32_t value = codePointAt(c, 0).value;
    return showsNothing(value) ? codeName(value) : Text(c);
}

}  // namespace

Text unstorableCharacters(TextView text) {
    constexpr std::size_t MaxNamed = 10;
    const std::vector<TextView> found = unencodableCharacters(text);
    Text names;
    for (std::size_t i = 0; i < found.size() && i < MaxNamed; ++i)
        names += u"「" + characterText(found[i]) + u"」";
    if (found.size() > MaxNamed) names += u"…";
    return names;
}

Text unstorableFieldMessage(int field, TextView value) {
    return Text(FieldCaptions[static_cast<std::size_t>(field)]) +
           u"に保存できない文字が含まれています。" + Text(CRLF) + unstorableCharacters(value);
}

}  // namespace tornelle
