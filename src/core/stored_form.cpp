/*
 * Swaps CR LF and its stored two-character mark through Str_Replace, whose replacement limit
 * applies.
 */
#include "core/stored_form.h"

namespace tornelle {

Replaced toStoredForm(TextView shown) {
    return Str_Replace(shown, CRLF, StoredLineBreak);
}

Replaced fromStoredForm(TextView stored) {
    return Str_Replace(stored, StoredLineBreak, CRLF);
}

}  // namespace tornelle
