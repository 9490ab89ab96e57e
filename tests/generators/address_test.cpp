/*
 * Checks the address line, the phone number and the loading of the address list. For the two
 * generators randomness is scripted: pick turns a wanted result into the draw that produces it, a
 * replaying source hands the draws out in order, and the finished text is compared whole. The
 * order and number of draws are thus part of what is tested. loadAddressList runs on a temporary
 * folder instead, and its effect is read from the form's state and buttons.
 */
#include "generators/address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/fakes.h"
#include "support/temp_dir.h"
#include "support/u8.h"

namespace tornelle {
namespace {

// The middle of slice i when 0 to 1 is cut into k equal parts, so scaling by k and dropping the
// fraction gives i back. pick(8, 9) is about 0.944, times 9 is 8.5, hence 8; the half keeps
// rounding errors away from the slice's edges.
double pick(long long i, int k) {
    return (static_cast<double>(i) + 0.5) / k;
}

struct AddCase {
    const char* name;
    int addCount;
    std::vector<double> draws;
    Text expected;

    friend void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }
};

class MakeAdd : public testing::TestWithParam<AddCase> {};

TEST_P(MakeAdd, MakesLineAndNumbers) {
    const AddCase& c = GetParam();
    test::FakeForm form;
    form.state.AddList[0] = u"東京都港区";
    form.state.AddList[1] = u"大阪府";
    form.state.AddCount = c.addCount;
    form.random = test::ReplayRandom(c.draws);

    EXPECT_EQ(Make_Add(form.state, form.random), c.expected);
    // Together the two checks fix the number of draws: too many run the script dry, too few leave
    // a rest.
    EXPECT_FALSE(form.random.exhausted);
    EXPECT_EQ(form.random.remaining(), 0u);
}

// The first draw picks the line, the second one of five kinds, the others the numbers. In Kind3
// the last two draws, 3 and 4, are shown as 304 with a zero between them. With no lines loaded the
// first draw, 0.9, is still taken.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MakeAdd,
    testing::Values(AddCase{.name = "Kind0",
                            .addCount = 2,
                            .draws = {pick(1, 2), pick(0, 5), pick(8, 9), pick(0, 99)},
                            .expected = u"大阪府8-0"},
                    AddCase{.name = "Kind1",
                            .addCount = 2,
                            .draws = {pick(0, 2), pick(1, 5), pick(998, 999), pick(98, 99)},
                            .expected = u"東京都港区998-98"},
                    AddCase{
                        .name = "Kind2",
                        .addCount = 2,
                        .draws = {pick(1, 2), pick(2, 5), pick(19, 20), pick(0, 20), pick(98, 99)},
                        .expected = u"大阪府19-0-98"},
                    AddCase{.name = "Kind3",
                            .addCount = 2,
                            .draws = {pick(1, 2), pick(3, 5), pick(5, 9), pick(12, 20), pick(7, 20),
                                      pick(3, 9), pick(4, 9)},
                            .expected = u"大阪府5-12-7-304"},
                    AddCase{.name = "Kind3AllZero",
                            .addCount = 2,
                            .draws = {0, pick(3, 5), 0, 0, 0, 0, 0},
                            .expected = u"東京都港区0-0-0-000"},
                    AddCase{.name = "Kind4",
                            .addCount = 2,
                            .draws = {pick(0, 2), pick(4, 5), pick(98, 99), pick(499, 500)},
                            .expected = u"東京都港区98-499"},
                    AddCase{.name = "NoLinesGivesNumbersAlone",
                            .addCount = 0,
                            .draws = {0.9, pick(4, 5), pick(3, 99), pick(0, 500)},
                            .expected = u"東京都港区3-0"}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// Logs draws and re-seeds in order, so a test sees a re-seed before each digit.
class LoggingRandom : public RandomSource {
  public:
    explicit LoggingRandom(std::vector<double> values) : values_(std::move(values)) {}
    double next() override {
        log += 'd';
        // Past the end of the script a draw gives 0.0 and sets exhausted, so a surplus draw fails
        // the test instead of reading outside the vector.
        return pos_ < values_.size() ? values_[pos_++] : (exhausted = true, 0.0);
    }
    void reseed(std::uint64_t reading) override {
        log += 's';
        readings.push_back(reading);
    }
    std::string log;
    std::vector<std::uint64_t> readings;
    bool exhausted = false;

  private:
    std::vector<double> values_;
    std::size_t pos_ = 0;
};

struct TelCase {
    int k;
    std::vector<int> prefixDigits;  // the two drawn after "0" for k 19 to 24
    Text expected;
};

// The cases take both ends of each class of k out of 25: 0 and 4 for 050, 5 and 10 for 070, 11 and
// 16 for 080, 17 and 18 for 090, 19 and 24 for 0 with two drawn digits.
TEST(MakeTel, PrefixClassesAndReseededDigits) {
    // Nine digits are drawn but eight are shown: the fifth, 5, gives way to the hyphen, hence
    // 1234-6789.
    const std::vector<int> appended{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const TelCase cases[] = {
        {0, {}, u"050-1234-6789"},      {4, {}, u"050-1234-6789"},  {5, {}, u"070-1234-6789"},
        {10, {}, u"070-1234-6789"},     {11, {}, u"080-1234-6789"}, {16, {}, u"080-1234-6789"},
        {17, {}, u"090-1234-6789"},     {18, {}, u"090-1234-6789"}, {19, {4, 2}, u"042-1234-6789"},
        {24, {0, 9}, u"009-1234-6789"},
    };
    for (const TelCase& c : cases) {
        std::vector<double> draws{pick(c.k, 25)};
        for (int d : c.prefixDigits) draws.push_back(pick(d, 10));
        for (int d : appended) draws.push_back(pick(d, 10));
        test::FakeForm form;
        LoggingRandom random(draws);
        EXPECT_EQ(Make_Tel(random, form.clock), c.expected) << "k " << c.k;
        // The prefix is drawn without a re-seed. For k 19 the log is ddd, then sd nine times.
        EXPECT_EQ(random.log, std::string(1 + c.prefixDigits.size(), 'd') + "sdsdsdsdsdsdsdsdsd")
            << "k " << c.k;
        // Each re-seed must get a fresh clock reading; the form is new for each case, so they
        // start at 1 again.
        EXPECT_EQ(random.readings, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_FALSE(random.exhausted);
    }
}

// What yubin.dat holds: bytes, a folder, or nothing at all.
struct ListCase {
    const char* name;
    std::optional<std::string> bytes;
    bool folder;
    std::vector<Text> expected;
    bool buttonsVisible;

    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

// Five quoted items to a line, every fifth closed by CR LF and the others by a comma.
std::string items(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\"a" + std::to_string(i) + (i % 5 == 4 ? "\"\r\n" : "\",");
    return s;
}

std::vector<Text> itemTexts(int n) {
    std::vector<Text> v;
    for (int i = 0; i < n; ++i) v.push_back(u"a" + numberText(static_cast<long long>(i)));
    return v;
}

class LoadAddressList : public testing::TestWithParam<ListCase> {};

TEST_P(LoadAddressList, FillsTheListOrHidesTheButtons) {
    const ListCase& c = GetParam();
    test::TempDir dir;
    if (c.bytes) dir.write("yubin.dat", *c.bytes);
    if (c.folder) std::filesystem::create_directory(dir.file("yubin.dat"));
    test::FakeForm form;
    form.state.AppDir = dir.appDir();

    loadAddressList(form.ctx);

    ASSERT_EQ(form.state.AddCount, static_cast<int>(c.expected.size()));
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(form.state.AddList[i], c.expected[i]);
    // The slot after the last item must still be empty; with 301 items this reads AddList[301], so
    // the array needs 302 slots or more.
    EXPECT_EQ(form.state.AddList[c.expected.size()], u"");
    EXPECT_EQ(form.command1[Add].visible, c.buttonsVisible);
    EXPECT_EQ(form.command1[Num].visible, c.buttonsVisible);
    EXPECT_TRUE(form.command1[5].visible);
}

// A leading // skips that one item and not its line, so y after //x is kept; // inside an item is
// plain text, and a comma in quotes does not split c,d. A file without usable items keeps the
// buttons, while a missing file or a folder hides them.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadAddressList,
    testing::Values(
        ListCase{.name = "FirstThreeHundredOneOf350",
                 .bytes = items(350),
                 .folder = false,
                 .expected = itemTexts(301),
                 .buttonsVisible = true},
        ListCase{
            .name = "SkipsEmptyAndCommentItems",
            .bytes =
                "\"//head\",\"a//b\",,\"\",//x,y\r\n//note,\x93\x8c\x8b\x9e\x93\x73\r\n\r\n\"c,d\"",
            .folder = false,
            .expected = {u"a//b", u"y", u"東京都", u"c,d"},
            .buttonsVisible = true},
        ListCase{.name = "NoUsableItemKeepsButtons",
                 .bytes = "\r\n//only\r\n",
                 .folder = false,
                 .expected = {},
                 .buttonsVisible = true},
        ListCase{.name = "MissingHidesButtons",
                 .bytes = std::nullopt,
                 .folder = false,
                 .expected = {},
                 .buttonsVisible = false},
        ListCase{.name = "FolderHidesButtons",
                 .bytes = std::nullopt,
                 .folder = true,
                 .expected = {},
                 .buttonsVisible = false}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornelle
