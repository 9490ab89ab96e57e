// Why a file that is there could not be used: read, or opened to hold the
// folder's lock. One list for both, so that each system's errors become a
// reason in one place (core/posix/os_errors.h, core/win32/os_errors.h);
// each use words the reasons for its own messages (core/file_messages.h).
#pragma once

namespace tornelle {

enum class FileFailure {
    None,
    NoPermission,  // its rights do not let us open it
    HeldOpen,      // another program holds it open and shares it with no one
    Folder,        // a folder in its place
    NotAFile,      // a device, a FIFO, a socket
    Link,          // a symbolic link (or a reparse point) where none is followed, or a loop of them
    IoError,
    TooLarge,
    OutOfMemory,
    NoLocking,  // the file system takes no lock on it
    Sealed,     // a sealed file that did not open (core/sealing.h)
    Other,
};

}  // namespace tornelle
