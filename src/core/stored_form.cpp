#include "core/stored_form.h"

#include "core/str_util.h"

namespace tornelle {

Text toStoredForm(TextView shown, Dialogs& dialogs) {
    return Str_Replace(shown, CRLF, StoredLineBreak, dialogs);
}

Text fromStoredForm(TextView stored, Dialogs& dialogs) {
    return Str_Replace(stored, StoredLineBreak, CRLF, dialogs);
}

}  // namespace tornelle
