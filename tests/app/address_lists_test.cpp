// The sample address list of a first start, made from the postal codes the
// program carries.
#include "app/address_lists.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app_fixture.h"
#include "generators/address.h"
#include "support/postal_data.h"

namespace tornelle::test {
namespace {

class SampleAddressList : public AppTest {
  protected:
    SampleAddressList() {
        // Set before a test calls start(), because Form_Load and Form_Shown run there and have to
        // find the postal codes already in place.
        f.controls.postalCodes = [] { return postalCodesText(); };
    }
};

TEST_F(SampleAddressList, AFirstStartWritesRealAddressesAndShowsAddAndNum) {
    start();
    const std::string bytes = dir.read("yubin.dat");
    ASSERT_FALSE(bytes.empty());
    expectRealList(bytes, std::set<Text>(Prefectures.begin(), Prefectures.end()));
    const std::vector<Text> list = listLines(bytes);
    // As a set, so that each made address can be looked up among the lines of the list.
    const std::set<Text> lines(list.begin(), list.end());
    EXPECT_EQ(f.state.AddCount, MaxAddLines);
    EXPECT_TRUE(f.command1[Add].isVisible());
    EXPECT_TRUE(f.command1[Num].isVisible());

    // The block numbers follow the address with nothing between them.
    const std::wregex shape(LR"(〒\d{3}-\d{4} (.+?)\d[\d-]*)");
    for (int i = 0; i < 20; ++i) {
        const Text made = Make_Add(f.state, f.random);
        // The text is copied unit by unit to wchar_t, since the standard regex has no ready form
        // for char16_t.
        const std::wstring wide(made.begin(), made.end());
        std::wsmatch m;
        ASSERT_TRUE(std::regex_match(wide, m, shape)) << toUtf8(made);
        // Searching from the end cuts off just the block number: an address ending in 町1-2-3 is
        // cut after 町, while the postal code's digits in front stay. What is left must be a line
        // of the list.
        EXPECT_EQ(lines.count(made.substr(0, made.find_last_not_of(u"0123456789-") + 1)), 1u)
            << toUtf8(made);
    }
}

TEST_F(SampleAddressList, OnlyAFirstStartWithoutAListGetsOne) {
    const struct {
        const char* file;
        std::string bytes;
        bool addShown;
    } cases[] = {
        {"data.dat", "", false},
        {"init.ini", "", false},
        {"yubin.dat", "\"mine\"\r\n", true},
    };
    // One file found beforehand is enough to stop the sample list, even an empty data.dat or
    // init.ini. Each case has an App, and so a folder, of its own.
    for (const auto& c : cases) {
        App app;
        // The codes are on offer here too, so a list that is not written cannot be put down to
        // missing data.
        app.f.controls.postalCodes = [] { return postalCodesText(); };
        app.dir.write(c.file, c.bytes);
        app.start();
        EXPECT_EQ(app.dir.read(c.file), c.bytes) << c.file;
        EXPECT_EQ(app.dir.exists("yubin.dat"), std::string(c.file) == "yubin.dat") << c.file;
        EXPECT_EQ(app.f.command1[Add].isVisible(), c.addShown) << c.file;
    }
}

}  // namespace
}  // namespace tornelle::test
