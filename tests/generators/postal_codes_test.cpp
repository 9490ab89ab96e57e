#include "generators/postal_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/os_random.h"
#include "support/cp932_bytes.h"
#include "support/fakes.h"
#include "support/postal_data.h"

namespace tornelle {
namespace {

PrefectureChoice choose(std::initializer_list<int> prefectures, bool all = false) {
    PrefectureChoice chosen{};
    if (all) chosen.fill(true);
    for (int p : prefectures) chosen[static_cast<std::size_t>(p)] = true;
    return chosen;
}

TEST(PostalData, HoldsThePrefecturesInOrderAndRealPlacesOnly) {
    const std::string data = test::postalCodesText();
    ASSERT_FALSE(data.empty());
    std::vector<Text> prefectures;
    std::istringstream in(data);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (line[0] == '*') prefectures.push_back(fromUtf8(line.substr(1)));
        // A code of a whole city, with no town, is no address.
        if (line[0] != '*' && line[0] != '+') {
            EXPECT_GT(line.size(), 8u) << line;
        }
    }
    EXPECT_EQ(prefectures, std::vector<Text>(Prefectures.begin(), Prefectures.end()));

    const std::map<Text, Text> lines = test::postalAddressLines();
    EXPECT_GT(lines.size(), 100000u);
    EXPECT_EQ(lines.count(u"〒100-0001 東京都千代田区千代田"), 1u);
    EXPECT_EQ(lines.count(u"〒060-0001 北海道札幌市中央区北一条西"), 1u);
}

TEST(DrawAddressLines, RealAddressesOfTheChosenPrefecturesWithoutRepeats) {
    const std::string data = test::postalCodesText();
    const std::map<Text, Text> real = test::postalAddressLines();
    OsRandomSource random;
    const struct {
        const char* name;
        PrefectureChoice chosen;
    } cases[] = {
        {"whole country", choose({}, true)},
        {"Tottori alone", choose({30})},
        {"Shikoku", choose({35, 36, 37, 38})},
        {"Hokkaido and Okinawa", choose({0, 46})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<Text> allowed;
        for (int i = 0; i < PrefectureCount; ++i)
            if (c.chosen[static_cast<std::size_t>(i)]) allowed.emplace(Prefectures[i]);
        const std::vector<Text> lines = drawAddressLines(data, c.chosen, random, MaxAddLines);
        test::expectRealList(test::cp932(addressListText(lines)), allowed);

        // 301 draws over the country reach far more than ten prefectures.
        std::set<Text> reached;
        for (const Text& line : lines) reached.insert(real.at(line));
        EXPECT_GE(reached.size(), std::min<std::size_t>(allowed.size(), 10));
    }
}

// A small data set and replayed draws: the exact picks.
constexpr std::string_view SmallData =
    "*北海道\n+札幌市中央区\n0600001 北一条西\n0600002 北二条西\n"
    "*どこか県\n+どこか市\n9999999 どこか\n"
    "*青森県\n+青森市\n0300001 三内\n";

TEST(DrawAddressLines, ExactPicksFromReplayedDraws) {
    const struct {
        const char* name;
        PrefectureChoice chosen;
        std::vector<double> draws;
        int count;
        std::vector<Text> expected;
    } cases[] = {
        // The shuffle's second draw takes the last of the two remaining.
        {"two of three",
         choose({0, 1}),
         {0.0, 0.99},
         2,
         {u"〒060-0001 北海道札幌市中央区北一条西", u"〒030-0001 青森県青森市三内"}},
        // More lines than codes: every code once, then repeats.
        {"more than there are",
         choose({0}),
         {0.0, 0.0, 0.9},
         3,
         {u"〒060-0001 北海道札幌市中央区北一条西", u"〒060-0002 北海道札幌市中央区北二条西",
          u"〒060-0002 北海道札幌市中央区北二条西"}},
        {"no code chosen", choose({2}), {}, 3, {}},
    };
    for (const auto& c : cases) {
        test::ReplayRandom random(c.draws);
        EXPECT_EQ(drawAddressLines(SmallData, c.chosen, random, c.count), c.expected) << c.name;
        EXPECT_EQ(random.remaining(), 0u) << c.name;
        EXPECT_FALSE(random.exhausted) << c.name;
    }
}

TEST(AddressListText, OneQuotedItemALine) {
    EXPECT_EQ(addressListText({u"〒100-0001 東京都千代田区千代田", u"〒030-0001 青森県青森市三内"}),
              u"\"〒100-0001 東京都千代田区千代田\"\r\n\"〒030-0001 青森県青森市三内\"\r\n");
}

}  // namespace
}  // namespace tornelle
