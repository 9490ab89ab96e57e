#pragma once

#include "core/text.h"

namespace tornelle {

class Dialogs;

inline constexpr TextView TooManyReplacementsMessage = u"エラー！：過剰な置換が行われました";

struct Replaced {
    Text text;
    // More than 1000 replacements were made: the text as it stood then,
    // perhaps with occurrences left.
    bool stopped = false;
};

// Replaces every occurrence of `find` (never empty), each search starting
// again from the first character, so an occurrence made by a replacement is
// replaced too; stops after more than 1000 replacements.
Replaced Str_Replace(TextView text, TextView find, TextView replacement);

// The replaced text; where the replacing stopped, the user is told with
// TooManyReplacementsMessage.
Text told(Replaced replaced, Dialogs& dialogs);

// The value of the number that starts the text (after spaces and tabs): an
// optional sign, digits with at most one decimal point; 0 when none.
double Str_Value(TextView text);

// Str_Value as a whole number (truncated toward zero, clamped to +-1e15) for
// the settings that are codes and counts.
long long wholeValue(TextView text);

}  // namespace tornelle
