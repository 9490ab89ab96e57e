#include "app/window_scale.h"

#include <gtest/gtest.h>

#include "app/form1_layout.h"

namespace tornelle {
namespace {

TEST(WindowScale, GrowsAboveNinePointsOnly) {
    const struct {
        double points, factor;
    } cases[] = {{9, 1.0}, {7, 1.0}, {0, 1.0}, {-1, 1.0}, {13, 13.0 / 9.0}, {18, 2.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(windowScaleFor(c.points).factor, c.factor) << c.points;
}

// The main window, 449 x 494 pixels at scale 1 with its frame, fits the
// screen's area; a screen smaller than that keeps the design's size.
TEST(WindowScale, FitsTheScreenButNeverShrinksBelowTheDesign) {
    // clang-format off
    const struct {
        double wanted;
        int width, height;
        double factor;
    } cases[] = {
        {16.0 / 9.0, 1366,  768, 768.0 / 494.0},
        {16.0 / 9.0, 1366, 1080, 16.0 / 9.0},
        {13.0 / 9.0, 1920, 1080, 13.0 / 9.0},
        {2.0,         800, 1200, 800.0 / 449.0},
        {16.0 / 9.0,  640,  480, 1.0},
        {1.0,        1366,  768, 1.0},
        {1.0,         400,  400, 1.0},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(fittedToScreen({c.wanted}, c.width, c.height).factor, c.factor)
            << c.wanted << " on " << c.width << "x" << c.height;
}

TEST(WindowScale, RoundsEachLengthToTheNearestTwip) {
    const WindowScale scale{13.0 / 9.0};
    EXPECT_EQ(scale(6615), 9555);
    EXPECT_EQ(scale(6495), 9382);  // 9381.67
    EXPECT_EQ(scale(150), 217);    // 216.67
    EXPECT_EQ(scale(TwipRect{120, 255, 615, 0}), (TwipRect{173, 368, 888, 0}));
}

TwipRect twice(const TwipRect& r) {
    return {2 * r.left, 2 * r.top, 2 * r.width, 2 * r.height};
}

// At a whole factor nothing rounds: the rule at twice the size is the rule
// at the design's size, doubled.
TEST(WindowScale, TheLayoutAtTwiceTheScaleIsTheDesignsDoubled) {
    const WindowScale two{2.0};
    const struct {
        int W, H, T;
    } sizes[] = {{6615, 7005, 660}, {6375, 5505, 660}, {28800, 15000, 720}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.W);
        const Form1Layout design = form1Layout(s.W, s.H, s.T);
        const Form1Layout scaled = form1Layout(2 * s.W, 2 * s.H, 2 * s.T, two);
        EXPECT_EQ(scaled.Frame3, twice(design.Frame3));
        EXPECT_EQ(scaled.Text5, twice(design.Text5));
        EXPECT_EQ(scaled.Check1, twice(design.Check1));
        EXPECT_EQ(scaled.Command4_0, twice(design.Command4_0));
        EXPECT_EQ(scaled.Command4_1, twice(design.Command4_1));
        EXPECT_EQ(scaled.Text2, twice(design.Text2));
        EXPECT_EQ(scaled.List1, twice(design.List1));
        EXPECT_EQ(scaled.Text1_8, twice(design.Text1_8));
    }
    const struct {
        int width, height;
        std::optional<int> newWidth, newHeight;
    } outer[] = {
        {12989, 14820, 13470, std::nullopt},
        {12990, 14820, std::nullopt, std::nullopt},
        {13470, 11819, std::nullopt, 11820},
        {13470, 11820, std::nullopt, std::nullopt},
    };
    for (const auto& c : outer) {
        const OuterSizeFix fix = outerSizeFix(c.width, c.height, two);
        EXPECT_EQ(fix.width, c.newWidth) << c.width << " x " << c.height;
        EXPECT_EQ(fix.height, c.newHeight) << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace tornelle
