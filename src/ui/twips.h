// Places and sizes are given in twips; Qt's device-independent pixels are
// 1/96 inch, so 15 twips make one, and Qt scales them for other densities.
#pragma once

#include <QRect>

#include "app/twip_rect.h"
#include "app/window_scale.h"

namespace tornelle {

constexpr int toPixels(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}
constexpr int toTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

inline QRect pixelRect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

inline QRect pixelRect(const TwipRect& r) {
    return pixelRect(r.left, r.top, r.width, r.height);
}

// A place of the design, in pixels at the window's scale.
inline QRect pixelRect(const WindowScale& scale, const TwipRect& design) {
    return pixelRect(scale(design));
}

}  // namespace tornelle
