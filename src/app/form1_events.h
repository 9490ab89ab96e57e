// The main window's event handlers, on the controls as ports. The Qt window
// turns each widget event into one of these calls.
#pragma once

#include "app/form1_controls.h"

namespace tornelle {

void Clear_Item(Context& ctx);

void Toolbar1_ButtonClick(Context& ctx, TextView key);

enum class Key { Other, Enter, Delete, F2, Up, Down };
struct KeyPress {
    Key key = Key::Other;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Never consumes the key: the list's own handling runs afterwards.
void List1_KeyDown(Context& ctx, const KeyPress& key);
void List1_DblClick(Context& ctx);
void Text5_KeyDown(Context& ctx, const KeyPress& key);
void Command4_Click(Context& ctx, int index);
void Command1_Click(Context& ctx, int index);
void Text1_Change(Context& ctx, int index);
void Label1_Click(Context& ctx, int index);
void File1_DblClick(Context& ctx);
void File1_KeyDown(Context& ctx, const KeyPress& key);
void Command3_Click(Context& ctx);
void Command2_Click(Context& ctx);
// Another program changed AppDir (a sync engine carried the other
// machine's saves): its data.dat merged in, the engine's conflict copies
// offered.
void Folder_Change(Context& ctx);

// Enables "up" and "down" exactly when moves are allowed.
void applyUpDownRule(Context& ctx);

}  // namespace tornelle
