// data.dat and init.ini keep a multi-line text on one line: each CR LF of
// the text stands there as the two characters backslash and n.
#pragma once

#include "core/str_util.h"

namespace tornelle {

inline constexpr TextView StoredLineBreak = u"\\n";

// The text as the file keeps it, and back; both replace as Str_Replace does.
Replaced toStoredForm(TextView shown);
Replaced fromStoredForm(TextView stored);

}  // namespace tornelle
