/*
 * Turns Win32 error codes, and what an open handle turns out to be, into FileFailure values,
 * keeping no state between calls.
 */
#include "core/win32/os_errors.h"

namespace tornelle {

FileFailure failureOf(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return FileFailure::NoPermission;
        case ERROR_SHARING_VIOLATION:
            return FileFailure::HeldOpen;
        case ERROR_CRC:
        case ERROR_IO_DEVICE:
        case ERROR_READ_FAULT:
            return FileFailure::IoError;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return FileFailure::OutOfMemory;
        // Codes not listed land here, ERROR_FILE_NOT_FOUND among them, so Other does not prove
        // that the file exists.
        default:
            return FileFailure::Other;
    }
}

FileFailure lockingFailureOf(DWORD error) {
    // InstanceLock::acquire takes out ERROR_LOCK_VIOLATION first, as Busy; here it would become
    // Other.
    return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ? FileFailure::NoLocking
                                                                           : FileFailure::Other;
}

FileFailure kindFailure(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    if (::GetFileType(file) != FILE_TYPE_DISK) return FileFailure::NotAFile;
    if (!::GetFileInformationByHandle(file, &info)) return FileFailure::Other;
    // Tested before the folder bit: a junction carries both attributes and must come out as Link.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return FileFailure::Link;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return FileFailure::Folder;
    return FileFailure::None;
}

}  // namespace tornelle
