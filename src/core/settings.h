// The settings file init.ini.
#pragma once

#include <vector>

#include "core/context.h"
#include "core/text_file.h"

namespace tornelle {

// Reads AppDir + "init.ini" (or applies the first-run defaults when it cannot
// be opened): DicName, BackupMonth, DirtyMode, MemoText, GenSetup rows 1..4
// and the dice list, which is empty when called. Returns the saved filter
// text.
Text Ini_Load(Context& ctx);

struct IniSaveResult {
    TextWriteStatus status = TextWriteStatus::Ok;
    // True when a character that CP932 cannot hold was written as '?'.
    bool replacedCharacters = false;
};

// Replaces AppDir + "init.ini" with the settings, the filter box's text and
// the dice list.
IniSaveResult Ini_Save(Context& ctx);

// The first-run defaults of the generator settings (rows 1 to 4; any other
// row gives an empty row) and the memo, in stored form.
GenSetupRow defaultGenSetupRow(int row);
extern const TextView DefaultMemoText;

// The form of BackupMonth: the year as four digits, then the month as two.
Text yearMonthText(const Date& date);

}  // namespace tornelle
