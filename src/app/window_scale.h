// The windows are drawn in twips for the design's 9-point font. A desktop
// that asks for larger text makes them larger as a whole, by the ratio of
// its font size to 9 point; a smaller font leaves them as drawn. The
// screen's own scale (the device pixel ratio) applies on top.
#pragma once

#include "app/twip_rect.h"

namespace tornelle {

inline constexpr double DesignFontPoints = 9.0;

struct WindowScale {
    double factor = 1.0;

    // A length of the design (in twips, or in the design's pixels) at the
    // window's scale: multiplied by the factor and rounded to the nearest
    // whole unit, so that a factor of 1 keeps every length exactly.
    int operator()(int twips) const;
    TwipRect operator()(const TwipRect& r) const;
};

// The scale for a desktop font of `points` (0 or less: not known).
WindowScale windowScaleFor(double points);

// `wanted`, made smaller where the main window (the largest of the
// program's windows: 6735 x 7410 twips at scale 1, its frame included,
// which grows with the desktop's font as the title bar does) would not fit
// a screen area of `width` x `height` pixels; never below 1, the design's
// own size, which a smaller screen has to scroll or cut.
WindowScale fittedToScreen(WindowScale wanted, int width, int height);

}  // namespace tornelle
