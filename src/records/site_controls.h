// The main window's controls that the record procedures use.
#pragma once

#include <array>

#include "core/context.h"

namespace tornelle {

struct SiteControls {
    std::array<TextBox*, FieldCount> Text1{};  // the nine field boxes
    ListBox* List1 = nullptr;                  // the site list
    CheckBox* Check1 = nullptr;                // filter also in ID, Pass, Name
};

using SiteContext = BasicContext<SiteControls>;

}  // namespace tornelle
