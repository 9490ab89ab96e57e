// The start of a run whose files are sealed: the passphrase is asked for
// before anything else is read, and the key kept for the run.
#pragma once

#include "app/form1_controls.h"

namespace tornelle {

// When data.enc is in AppDir: asks for the passphrase until
// the key it gives opens the file, and keeps the key in the state. False
// when the program is to end with nothing written: the user cancelled, or
// the file is not one this program can open (a message said which).
bool Unlock_SealedFiles(Context& ctx);

// After the records are read: a plain data.dat beside data.enc (an older
// copy of the program or another program wrote it) is told of, and its
// records are taken in on Yes (every site of either side stays; a site
// both hold differently stays twice) and it is removed once the table is
// saved. Otherwise, or when it is no record file, it is left as it is.
void Take_PlainDataFile(Context& ctx);

}  // namespace tornelle
