// The main window's re-layout rule, in twips of the window: every length
// of the design taken at the window's scale (app/window_scale.h).
#pragma once

#include <optional>

#include "app/twip_rect.h"
#include "app/window_scale.h"

namespace tornelle {

// Steps 2 and 3: the outer size to set, when it must change.
struct OuterSizeFix {
    std::optional<int> width;
    std::optional<int> height;
};
OuterSizeFix outerSizeFix(int outerWidth, int outerHeight, const WindowScale& scale = {});

// Steps 4 to 8 for inner width W, inner height H and toolbar height T.
struct Form1Layout {
    TwipRect Frame3, Text5, Check1, Command4_0, Command4_1, Text2, List1, Text1_8;
};
Form1Layout form1Layout(int W, int H, int T, const WindowScale& scale = {});

// Where those controls stand in the window's design, before the first
// layout; the layout keeps their sizes and fixed edges.
inline constexpr Form1Layout Form1Design{
    .Frame3 = {4680, 4200, 1635, 1095},
    .Text5 = {360, 5400, 2775, 255},
    .Check1 = {120, 5400, 255, 255},
    .Command4_0 = {3180, 5400, 675, 255},
    .Command4_1 = {3900, 5400, 675, 255},
    .Text2 = {4680, 720, 1575, 3375},
    .List1 = {120, 3840, 4455, 1500},
    .Text1_8 = {720, 3000, 3855, 735},
};

}  // namespace tornelle
