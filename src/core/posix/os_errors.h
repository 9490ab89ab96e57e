// What POSIX says of a file the program uses, as a FileFailure: the one
// place for it, shared by the file module and the folder lock.
#pragma once

#include <sys/types.h>

#include "core/file_failure.h"

namespace tornelle {

// An errno of opening, examining or reading a file.
FileFailure failureOf(int error);
// An errno of taking the lock on a file that is open.
FileFailure lockingFailureOf(int error);
// What keeps a file of this kind (st_mode) from being read or locked: None
// for a regular file.
FileFailure kindFailure(mode_t mode);

}  // namespace tornelle
