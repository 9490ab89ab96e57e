#include "app/window_scale.h"

#include <algorithm>
#include <cmath>

namespace tornelle {

int WindowScale::operator()(int twips) const {
    return static_cast<int>(std::lround(twips * factor));
}

TwipRect WindowScale::operator()(const TwipRect& r) const {
    return {(*this)(r.left), (*this)(r.top), (*this)(r.width), (*this)(r.height)};
}

WindowScale windowScaleFor(double points) {
    return {std::max(1.0, points / DesignFontPoints)};
}

WindowScale fittedToScreen(WindowScale wanted, int width, int height) {
    constexpr double OuterWidth = 6735.0 / TwipsPerPixel;
    constexpr double OuterHeight = 7410.0 / TwipsPerPixel;
    const double fits = std::min(width / OuterWidth, height / OuterHeight);
    return {std::max(1.0, std::min(wanted.factor, fits))};
}

}  // namespace tornelle
