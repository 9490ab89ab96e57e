// The sample address list of a first start, made from the postal codes the
// program carries.
#include "app/address_lists.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app_fixture.h"
#include "core/cp932.h"
#include "generators/address.h"
#include "support/postal_data.h"

namespace tornelle::test {
namespace {

class SampleAddressList : public AppTest {
  protected:
    SampleAddressList() {
        f.controls.postalCodes = [] { return postalCodesText(); };
    }
};

TEST_F(SampleAddressList, AFirstStartWritesRealAddressesAndShowsAddAndNum) {
    start();
    const std::string bytes = dir.read("yubin.dat");
    ASSERT_FALSE(bytes.empty());
    const std::map<Text, Text> real = postalAddressLines();
    const Text text = cp932Decode(bytes);
    std::set<Text> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find(u"\r\n", at);
        ASSERT_NE(end, Text::npos) << "every line ends with CR LF";
        const Text line = text.substr(at, end - at);
        // A quoted item, as the program writes its files.
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line.front(), u'"');
        EXPECT_EQ(line.back(), u'"');
        const Text address = line.substr(1, line.size() - 2);
        EXPECT_EQ(real.count(address), 1u) << toUtf8(address);
        lines.insert(address);
        at = end + 2;
    }
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(MaxAddLines));
    EXPECT_EQ(f.state.AddCount, MaxAddLines);
    EXPECT_TRUE(f.command1[Add].isVisible());
    EXPECT_TRUE(f.command1[Num].isVisible());

    // The block numbers follow the address with nothing between them.
    const std::wregex shape(LR"(〒\d{3}-\d{4} (.+?)\d[\d-]*)");
    for (int i = 0; i < 20; ++i) {
        const Text made = Make_Add(f.state, f.random);
        const std::wstring wide(made.begin(), made.end());
        std::wsmatch m;
        ASSERT_TRUE(std::regex_match(wide, m, shape)) << toUtf8(made);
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
    for (const auto& c : cases) {
        App app;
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
