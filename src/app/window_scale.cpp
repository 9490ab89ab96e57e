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

}  // namespace tornelle
