// The main window's controls: the records' and the generators' sets and the
// rest of the window.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "generators/generator_controls.h"
#include "records/site_controls.h"

namespace tornelle {

struct Form1Controls : SiteControls, GeneratorControls {
    std::array<Caption*, FieldCount> Label1{};  // the field captions
    TextBox* Text2 = nullptr;                   // the memo panel
    TextBox* Text5 = nullptr;                   // the filter box
    Button* UpButton = nullptr;                 // toolbar "up"
    Button* DownButton = nullptr;               // toolbar "down"
    ToggleButton* DirtyToggle = nullptr;        // toolbar "dirty"
    // Shows the Setup dialog modally; returns when it has closed.
    std::function<void()> showSetup;
    // The postal code data the program carries (generators/postal_codes.h),
    // read only when an address list is made; empty when it cannot be read.
    std::function<std::string()> postalCodes;
};

using Context = BasicContext<Form1Controls>;

}  // namespace tornelle
