// "データを暗号化…", "パスフレーズを変更…" and "暗号化をやめる…": the records,
// the memo, the monthly backups and the copies kept beside the data file
// turned from plain to sealed, from one passphrase to another, or back.
#pragma once

#include "app/form1_controls.h"

namespace tornelle {

// Each writes every file in its new form and checks it by reading it back
// before it removes any file in the old form, so a kill at any point
// leaves the old files or the new ones whole; then says what it did.
void Seal_Data(Context& ctx);
void Change_Passphrase(Context& ctx);
void Unseal_Data(Context& ctx);

}  // namespace tornelle
