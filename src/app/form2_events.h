// The Setup dialog's event handlers, on its controls as ports: the dialog
// edits the generator settings of ID, Pass, Name and Etc on a working copy
// that OK copies back. The Qt dialog turns each widget event into one of
// these calls.
#pragma once

#include <array>

#include "core/app_state.h"
#include "core/ports.h"

namespace tornelle {

// The character sets of the "<-- 追加" button, by list entry.
extern const std::array<TextView, 4> CharacterSetNames;
extern const std::array<TextView, 4> CharacterSets;

struct Form2Controls {
    ComboList* Combo1 = nullptr;         // the target: ID, Pass, Name, Etc
    std::array<ComboList*, 3> Combo2{};  // its format, conversion and count
    TextBox* Text1 = nullptr;            // its characters to add
    TextBox* Strength = nullptr;         // the strength of what it makes, beside it
};

struct Form2Context {
    AppState& state;
    Form2Controls& form;
    Dialogs& dialogs;
    std::array<GenSetupRow, 5> SetupWork{};  // rows 1..4, as GenSetup
    // While Form_Load fills the lists, selecting in them runs no handler.
    bool filling = false;
};

namespace form2 {

// Copies GenSetup into SetupWork, fills the lists and shows the ID row.
void Form_Load(Form2Context& ctx);
void Combo1_Click(Form2Context& ctx);
void Combo2_Click(Form2Context& ctx, int index);
void Text1_Change(Form2Context& ctx);
// Adds the character set chosen in the list; -1 when none is chosen.
void Command4_Click(Form2Context& ctx, int set);
void Command5_Click(Form2Context& ctx);
// Copies SetupWork back into GenSetup; the dialog then closes.
void Command1_Click(Form2Context& ctx);

}  // namespace form2
}  // namespace tornelle
