// What a procedure works on: the state record, the main window's controls
// and the platform. Every procedure takes one Context.
#pragma once

#include <array>
#include <functional>

#include "core/app_state.h"
#include "core/instance_lock.h"
#include "core/ports.h"

namespace tornelle {

// The window sets every control before the first procedure runs, and none
// is ever null; Command1[0] alone stands empty, as Site has no generate
// button.
struct Form1Controls {
    std::array<TextBox*, FieldCount> Text1{};   // the nine field boxes
    std::array<Caption*, FieldCount> Label1{};  // their captions
    std::array<Button*, 8> Command1{};          // generate buttons, indexes 1..7
    ListBox* List1 = nullptr;                   // the site list
    TextBox* Text5 = nullptr;                   // the filter box
    CheckBox* Check1 = nullptr;                 // filter also in ID, Pass, Name
    TextBox* Text2 = nullptr;                   // the memo panel
    ComboList* Combo1 = nullptr;                // the dice list
    Button* Command2 = nullptr;                 // the dice button
    FileList* File1 = nullptr;                  // the dictionary file list
    Button* UpButton = nullptr;                 // toolbar "up"
    Button* DownButton = nullptr;               // toolbar "down"
    ToggleButton* DirtyToggle = nullptr;        // toolbar "dirty"
    // Shows the Setup dialog modally; returns when it has closed.
    std::function<void()> showSetup;
};

struct Context {
    AppState& state;
    Form1Controls& form;
    Dialogs& dialogs;
    Clock& clock;
    RandomSource& random;
    Clipboard* clipboard = nullptr;
    // Held from start-up on while the folder is ours; none: no locking.
    InstanceLock* folderLock = nullptr;
};

}  // namespace tornelle
