/*
 * Draws random address lines from grouped postal data in two passes over the same text. The first
 * pass notes the byte offset of each code line under a chosen prefecture, a random pick is made
 * among those offsets, and the second pass decodes just the picked lines. Both passes go through
 * one walker, so an offset means the same line in each. The result can then be joined into a
 * single text for a file.
 */
#include "generators/postal_codes.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/item_format.h"
#include "core/text_file.h"

namespace tornelle {

// A name's position here is also its index in PrefectureChoice, so reordering the table would
// change which prefecture a choice selects. Spelling must match the data's names exactly.
const std::array<TextView, PrefectureCount> Prefectures{
    u"北海道", u"青森県", u"岩手県", u"宮城県", u"秋田県", u"山形県",   u"福島県", u"茨城県",
    u"栃木県", u"群馬県", u"埼玉県", u"千葉県", u"東京都", u"神奈川県", u"新潟県", u"富山県",
    u"石川県", u"福井県", u"山梨県", u"長野県", u"岐阜県", u"静岡県",   u"愛知県", u"三重県",
    u"滋賀県", u"京都府", u"大阪府", u"兵庫県", u"奈良県", u"和歌山県", u"鳥取県", u"島根県",
    u"岡山県", u"広島県", u"山口県", u"徳島県", u"香川県", u"愛媛県",   u"高知県", u"福岡県",
    u"佐賀県", u"長崎県", u"熊本県", u"大分県", u"宮崎県", u"鹿児島県", u"沖縄県",
};

namespace {

constexpr std::size_t CodeDigits = 7;

// The size test comes first, which keeps the index in bounds; at least one character must follow
// the space, so nine bytes is the shortest line accepted.
bool isCodeLine(std::string_view line) {
    return line.size() > CodeDigits + 1 && line[CodeDigits] == ' ' &&
           std::all_of(line.begin(), line.begin() + CodeDigits,
                       [](char c) { return c >= '0' && c <= '9'; });
}

int prefectureIndex(std::string_view utf8Name) {
    const Text name = fromUtf8(utf8Name);
    const auto* found = std::find(Prefectures.begin(), Prefectures.end(), TextView(name));
    return found == Prefectures.end() ? -1 : static_cast<int>(found - Prefectures.begin());
}

// Walks the data, giving each code line with the names of its group; a
// group under a prefecture the program does not know is passed over.
template <typename F>
void forEachAddress(std::string_view data, F&& f) {
    int prefecture = -1;
    std::string_view prefectureName, city;
    forEachLine(data, [&](std::string_view line) {
        if (line.empty()) return;
        if (line[0] == '*') {
            prefectureName = line.substr(1);
            prefecture = prefectureIndex(prefectureName);
            // Codes that come before the new prefecture's first city line are skipped instead of
            // taking the previous prefecture's city.
            city = {};
        } else if (line[0] == '+') {
            city = line.substr(1);
        } else if (prefecture >= 0 && !city.empty() && isCodeLine(line)) {
            f(prefecture, prefectureName, city, line);
        }
    });
}

Text addressLine(std::string_view prefecture, std::string_view city, std::string_view codeLine) {
    Text line =
        u"〒" + fromUtf8(codeLine.substr(0, 3)) + u"-" + fromUtf8(codeLine.substr(3, 4)) + u" ";
    line += fromUtf8(prefecture);
    line += fromUtf8(city);
    line += fromUtf8(codeLine.substr(CodeDigits + 1));
    return line;
}

// Distinct picks while codes remain (a partial shuffle), then picks that may
// repeat; one draw per pick.
std::vector<std::size_t> pick(std::vector<std::size_t> offsets, RandomSource& random, int count) {
    const std::size_t n = offsets.size();
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        if (i < n) {
            const auto j = i + static_cast<std::size_t>(randomBelow(random, double(n - i)));
            // The swap moves the pick out of the range still to be drawn from, i + 1 to n - 1.
            // With three offsets and a count of five, the first three picks use each offset once
            // and the last two may take any of them again.
            std::swap(offsets[i], offsets[std::min(j, n - 1)]);
            picked.push_back(offsets[i]);
        } else {
            const auto j = static_cast<std::size_t>(randomBelow(random, double(n)));
            picked.push_back(offsets[std::min(j, n - 1)]);
        }
    }
    // The second walk in drawAddressLines only moves forward, so it would miss offsets left out of
    // order.
    std::sort(picked.begin(), picked.end());
    return picked;
}

}  // namespace

std::vector<Text> drawAddressLines(std::string_view data, const PrefectureChoice& chosen,
                                   RandomSource& random, int count) {
    // Offsets alone first; only the picked lines are decoded.
    std::vector<std::size_t> offsets;
    forEachAddress(data,
                   [&](int prefecture, std::string_view, std::string_view, std::string_view line) {
                       if (chosen[static_cast<std::size_t>(prefecture)])
                           offsets.push_back(static_cast<std::size_t>(line.data() - data.data()));
                   });
    std::vector<Text> lines;
    // This also keeps pick from running with n = 0, where n - 1 would wrap around.
    if (offsets.empty()) return lines;
    const std::vector<std::size_t> picked = pick(std::move(offsets), random, count);

    auto next = picked.begin();
    forEachAddress(
        data, [&](int, std::string_view prefecture, std::string_view city, std::string_view line) {
            const auto offset = static_cast<std::size_t>(line.data() - data.data());
            // A repeated offset gives its line once per pick: 40, 40, 95 yields two lines at 40.
            for (; next != picked.end() && *next == offset; ++next)
                lines.push_back(addressLine(prefecture, city, line));
        });
    return lines;
}

Text addressListText(const std::vector<Text>& lines) {
    Text text;
    LineWriter writer;
    for (const Text& line : lines) writer.text(line).finishInto(text);
    return text;
}

}  // namespace tornelle
