#include "app/form1_layout.h"

#include <gtest/gtest.h>

namespace tornelle {

void PrintTo(const TwipRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
}

namespace {

struct OuterCase {
    int width, height;
    std::optional<int> newWidth, newHeight;
};

TEST(OuterSizeFix, ThresholdsAndResetWidth) {
    const OuterCase cases[] = {
        {.width = 6494,
         .height = 7410,
         .newWidth = 6735,
         .newHeight = std::nullopt},  // too narrow springs back to the start width
        {.width = 6495, .height = 7410, .newWidth = std::nullopt, .newHeight = std::nullopt},
        {.width = 6735, .height = 5909, .newWidth = std::nullopt, .newHeight = 5910},
        {.width = 6735, .height = 5910, .newWidth = std::nullopt, .newHeight = std::nullopt},
        {.width = 100, .height = 100, .newWidth = 6735, .newHeight = 5910},
        {.width = 20000, .height = 15000, .newWidth = std::nullopt, .newHeight = std::nullopt},
    };
    for (const auto& c : cases) {
        const OuterSizeFix fix = outerSizeFix(c.width, c.height);
        EXPECT_EQ(fix.width, c.newWidth) << c.width << " x " << c.height;
        EXPECT_EQ(fix.height, c.newHeight) << c.width << " x " << c.height;
    }
}

struct LayoutCase {
    const char* name;
    int W, H, T;
    Form1Layout expected;
};

TEST(Form1Layout, MovesAndSizesTheControlsThatFollowTheWindow) {
    const LayoutCase cases[] = {
        {.name = "as the window opens",
         .W = 6615,
         .H = 7005,
         .T = 660,
         .expected = {.Frame3 = {4830, 5760, 1635, 1095},
                      .Text5 = {360, 6630, 2775, 255},
                      .Check1 = {120, 6630, 255, 255},
                      .Command4_0 = {3180, 6630, 675, 255},
                      .Command4_1 = {3900, 6630, 675, 255},
                      .Text2 = {4680, 720, 1785, 4950},
                      .List1 = {120, 5100, 4455, 1500},
                      .Text1_8 = {720, 3000, 3855, 1950}}},
        // The smallest outer size, 6495 x 5910, less the frame.
        {.name = "smallest",
         .W = 6375,
         .H = 5505,
         .T = 660,
         .expected = {.Frame3 = {4590, 4260, 1635, 1095},
                      .Text5 = {360, 5130, 2775, 255},
                      .Check1 = {120, 5130, 255, 255},
                      .Command4_0 = {3180, 5130, 675, 255},
                      .Command4_1 = {3900, 5130, 675, 255},
                      .Text2 = {4680, 720, 1545, 3450},
                      .List1 = {120, 3600, 4455, 1500},
                      .Text1_8 = {720, 3000, 3855, 450}}},
        {.name = "maximized with a taller toolbar",
         .W = 28800,
         .H = 15000,
         .T = 720,
         .expected = {.Frame3 = {27015, 13755, 1635, 1095},
                      .Text5 = {360, 14625, 2775, 255},
                      .Check1 = {120, 14625, 255, 255},
                      .Command4_0 = {3180, 14625, 675, 255},
                      .Command4_1 = {3900, 14625, 675, 255},
                      .Text2 = {4680, 780, 23970, 12885},
                      .List1 = {120, 13095, 4455, 1500},
                      .Text1_8 = {720, 3000, 3855, 9945}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Form1Layout l = form1Layout(c.W, c.H, c.T);
        EXPECT_EQ(l.Frame3, c.expected.Frame3);
        EXPECT_EQ(l.Text5, c.expected.Text5);
        EXPECT_EQ(l.Check1, c.expected.Check1);
        EXPECT_EQ(l.Command4_0, c.expected.Command4_0);
        EXPECT_EQ(l.Command4_1, c.expected.Command4_1);
        EXPECT_EQ(l.Text2, c.expected.Text2);
        EXPECT_EQ(l.List1, c.expected.List1);
        EXPECT_EQ(l.Text1_8, c.expected.Text1_8);
    }
}

}  // namespace
}  // namespace tornelle
