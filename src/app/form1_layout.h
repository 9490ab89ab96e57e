// The main window's re-layout rule, in twips (15 twips = 1 px at 96 dpi).
#pragma once

#include <optional>

namespace tornelle {

inline constexpr int TwipsPerPixel = 15;

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

// Steps 2 and 3: the outer size to set, when it must change.
struct OuterSizeFix {
    std::optional<int> width;
    std::optional<int> height;
};
OuterSizeFix outerSizeFix(int outerWidth, int outerHeight);

// Steps 4 to 8 for inner width W, inner height H and toolbar height T.
struct Form1Layout {
    TwipRect Frame3, Text5, Check1, Command4_0, Command4_1, Text2, List1, Text1_8;
};
Form1Layout form1Layout(int W, int H, int T);

}  // namespace tornelle
