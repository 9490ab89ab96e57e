// The main window's controls that the generators use.
#pragma once

#include <array>

#include "core/context.h"

namespace tornelle {

// Command1[0] alone stands empty, as Site has no generate button.
struct GeneratorControls {
    std::array<Button*, 8> Command1{};  // generate buttons, indexes 1..7
    ComboList* Combo1 = nullptr;        // the dice list
    Button* Command2 = nullptr;         // the dice button
    FileList* File1 = nullptr;          // the dictionary file list
};

using GeneratorContext = BasicContext<GeneratorControls>;

}  // namespace tornelle
