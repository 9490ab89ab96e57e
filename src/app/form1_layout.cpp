#include "app/form1_layout.h"

namespace tornelle {

namespace {

constexpr int MinOuterWidth = 6495;
constexpr int ResetOuterWidth =
    6735;  // a window dragged too narrow springs back to its start width
constexpr int MinOuterHeight = 5910;

// Sizes and fixed edges of the controls that move (the window's design).
constexpr int Frame3Width = 1635, Frame3Height = 1095;
constexpr int FilterRowHeight = 255;
constexpr int List1Left = 120, List1Width = 4455, List1Height = 1500;
constexpr int Text2Left = 4680;
constexpr int MemoFieldLeft = 720, MemoFieldTop = 3000, MemoFieldWidth = 3855;

}  // namespace

OuterSizeFix outerSizeFix(int outerWidth, int outerHeight) {
    OuterSizeFix fix;
    if (outerWidth < MinOuterWidth) fix.width = ResetOuterWidth;
    if (outerHeight < MinOuterHeight) fix.height = MinOuterHeight;
    return fix;
}

Form1Layout form1Layout(int W, int H, int T) {
    Form1Layout l;
    // The dictionary panel keeps to the bottom-right corner.
    l.Frame3 = {W - Frame3Width - 150, H - Frame3Height - 150, Frame3Width, Frame3Height};
    // The filter row runs along the bottom edge.
    const int filterTop = H - FilterRowHeight - 120;
    l.Check1 = {120, filterTop, 255, FilterRowHeight};
    l.Text5 = {360, filterTop, 2775, FilterRowHeight};
    l.Command4_0 = {3180, filterTop, 675, FilterRowHeight};
    l.Command4_1 = {3900, filterTop, 675, FilterRowHeight};
    // The memo panel takes what is left to the right of the fields.
    l.Text2 = {Text2Left, T + 60, W - Text2Left - 150, H - Frame3Height - T - 300};
    // The site list keeps its height and sits just above the filter row.
    l.List1 = {List1Left, H - List1Height - FilterRowHeight - 150, List1Width, List1Height};
    // The Memo field grows down to the site list.
    l.Text1_8 = {MemoFieldLeft, MemoFieldTop, MemoFieldWidth, l.List1.top - MemoFieldTop - 150};
    return l;
}

}  // namespace tornelle
