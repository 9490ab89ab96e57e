#include "app/form1_layout.h"

namespace tornelle {

namespace {

constexpr int MinOuterWidth = 6495;
constexpr int ResetOuterWidth =
    6735;  // a window dragged too narrow springs back to its start width
constexpr int MinOuterHeight = 5910;

TwipRect movedTo(const TwipRect& design, int top) {
    return {design.left, top, design.width, design.height};
}

}  // namespace

OuterSizeFix outerSizeFix(int outerWidth, int outerHeight, const WindowScale& scale) {
    OuterSizeFix fix;
    if (outerWidth < scale(MinOuterWidth)) fix.width = scale(ResetOuterWidth);
    if (outerHeight < scale(MinOuterHeight)) fix.height = scale(MinOuterHeight);
    return fix;
}

Form1Layout form1Layout(int W, int H, int T, const WindowScale& s) {
    const Form1Layout& d = Form1Design;
    Form1Layout l;
    // The dictionary panel keeps to the bottom-right corner.
    const TwipRect frame3 = s(d.Frame3);
    l.Frame3 = {W - frame3.width - s(150), H - frame3.height - s(150), frame3.width, frame3.height};
    // The filter row runs along the bottom edge.
    const int filterRowHeight = s(d.Text5.height);
    const int filterTop = H - filterRowHeight - s(120);
    l.Check1 = movedTo(s(d.Check1), filterTop);
    l.Text5 = movedTo(s(d.Text5), filterTop);
    l.Command4_0 = movedTo(s(d.Command4_0), filterTop);
    l.Command4_1 = movedTo(s(d.Command4_1), filterTop);
    // The memo panel takes what is left to the right of the fields.
    const int memoLeft = s(d.Text2.left);
    l.Text2 = {memoLeft, T + s(60), W - memoLeft - s(150), H - frame3.height - T - s(300)};
    // The site list keeps its height and sits just above the filter row.
    const TwipRect list = s(d.List1);
    l.List1 = movedTo(list, H - list.height - filterRowHeight - s(150));
    // The Memo field grows down to the site list.
    const TwipRect memo = s(d.Text1_8);
    l.Text1_8 = {memo.left, memo.top, memo.width, l.List1.top - memo.top - s(150)};
    return l;
}

}  // namespace tornelle
