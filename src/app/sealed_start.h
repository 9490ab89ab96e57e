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
// copy of the program or another program wrote it) is told of; it is left
// as it is.
void Tell_PlainDataFile(Context& ctx);

}  // namespace tornelle
