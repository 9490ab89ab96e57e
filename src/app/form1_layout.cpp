#include "app/form1_layout.h"

namespace tornelle {

namespace {

constexpr int MinOuterWidth = 6495;
constexpr int ResetOuterWidth =
    6735;  // a window dragged too narrow springs back to its start width
constexpr int MinOuterHeight = 5910;

constexpr const Form1Layout& Design = Form1Design;

TwipRect movedTo(const TwipRect& design, int top) {
    return {design.left, top, design.width, design.height};
}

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
    l.Frame3 = {W - Design.Frame3.width - 150, H - Design.Frame3.height - 150, Design.Frame3.width,
                Design.Frame3.height};
    // The filter row runs along the bottom edge.
    const int filterRowHeight = Design.Text5.height;
    const int filterTop = H - filterRowHeight - 120;
    l.Check1 = movedTo(Design.Check1, filterTop);
    l.Text5 = movedTo(Design.Text5, filterTop);
    l.Command4_0 = movedTo(Design.Command4_0, filterTop);
    l.Command4_1 = movedTo(Design.Command4_1, filterTop);
    // The memo panel takes what is left to the right of the fields.
    l.Text2 = {Design.Text2.left, T + 60, W - Design.Text2.left - 150,
               H - Design.Frame3.height - T - 300};
    // The site list keeps its height and sits just above the filter row.
    l.List1 = movedTo(Design.List1, H - Design.List1.height - filterRowHeight - 150);
    // The Memo field grows down to the site list.
    l.Text1_8 = {Design.Text1_8.left, Design.Text1_8.top, Design.Text1_8.width,
                 l.List1.top - Design.Text1_8.top - 150};
    return l;
}

}  // namespace tornelle
