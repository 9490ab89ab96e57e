// data.dat and init.ini keep a multi-line text on one line: each CR LF of
// the text stands there as the two characters backslash and n.
#pragma once

#include "core/text.h"

namespace tornelle {

class Dialogs;

inline constexpr TextView StoredLineBreak = u"\\n";

// The text as the file keeps it, and back; both replace as Str_Replace does.
Text toStoredForm(TextView shown, Dialogs& dialogs);
Text fromStoredForm(TextView stored, Dialogs& dialogs);

}  // namespace tornelle
