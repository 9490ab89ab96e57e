// What Windows says of a file the program uses, as a FileFailure: the one
// place for it, shared by the file module and the folder lock.
#pragma once

#include <windows.h>

#include "core/file_failure.h"

namespace tornelle {

// A GetLastError() of opening, examining or reading a file.
FileFailure failureOf(DWORD error);
// A GetLastError() of taking the lock on a file that is open.
FileFailure lockingFailureOf(DWORD error);
// What keeps an open file from being read or locked: not a file on a disk,
// a link opened itself, a folder. `info` receives what the file is; None
// for a regular file.
FileFailure kindFailure(HANDLE file, BY_HANDLE_FILE_INFORMATION& info);

}  // namespace tornelle
