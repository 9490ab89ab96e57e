// Places and sizes of controls, in twips (15 twips = 1 px at 96 dpi).
#pragma once

namespace tornelle {

inline constexpr int TwipsPerPixel = 15;

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

}  // namespace tornelle
