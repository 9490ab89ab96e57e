// The one module that touches files. Paths are the program's texts
// (AppDir + a relative name), turned into the OS's names here: UTF-8 on
// POSIX, UTF-16 on Windows (core/posix, core/win32; file_io.cpp holds what
// is the same on both).
//
// Every file this module creates is mode 0600 and every folder 0700. Windows
// has no such modes: there they take the access rights their folder passes
// on.
// Replacing a file writes a temporary file in the same folder, flushes it to
// disk and renames it over the old one: a crash, a kill or a full disk leaves
// the old file or the new one, never a torn one. On Linux the temporary file
// has no name until it is whole (O_TMPFILE), so a kill while it is written
// leaves nothing; where the file system refuses that, it is a hidden named
// file (TempFilePrefix). It is 0600 until the rename; a replaced file then
// gets its former mode, or stays 0600 when it holds records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_failure.h"
#include "core/file_faults.h"
#include "core/file_identity.h"
#include "core/text.h"

namespace tornelle {

// Every function that gives a status is [[nodiscard]]: a caller that does
// not need it says so.
enum class FileStatus {
    Ok,
    Missing,      // the file (or a folder on its path) does not exist
    OpenFailed,   // exists but cannot be opened/created (rights, a folder, ...)
    WriteFailed,  // opened, but writing or flushing failed part-way
    WrongKind,    // a symbolic link, or not a file (folder) where one is asked for
    TooLarge,     // the file would pass MaxReadSize: nothing was written
};

// No file the program reads is near this size; a larger one is refused
// rather than read into memory, and no replace or append makes one (the
// program could not read it back).
inline constexpr std::int64_t MaxReadSize = 64 * 1024 * 1024;

inline bool fitsReadBound(std::size_t size) {
    return size <= static_cast<std::size_t>(MaxReadSize);
}

struct [[nodiscard]] ReadResult {
    FileStatus status = FileStatus::Ok;
    std::string bytes;
    FileIdentity identity;                    // of the file read, when Ok
    FileFailure failure = FileFailure::None;  // when OpenFailed
};

// Who may read a file once it is written. A file that holds records (the
// passwords in the clear) is its owner's alone after every write, whatever
// mode an older file of its name had.
enum class FileAccess { KeepMode, OwnerOnly };

// Every read and write takes the FileFaults that may fail its steps; the
// program passes none, and so gets the system as it is.

// Reads a regular file of at most MaxReadSize bytes; never waits on a FIFO
// and never throws. The identity includes the digest of the bytes.
ReadResult readWholeFile(const Text& path, FileFaults& faults = noFileFaults());
// What the system says of the file a path names (through links), without
// reading it: the digest is left 0, so it tells whether and what the file
// is, not which version. Status Missing when there is none, WrongKind when
// it is not a regular file.
[[nodiscard]] FileIdentity fileIdentity(const Text& path, FileStatus& status);

// What a write gives: its status and, once the file holds the new bytes,
// that file's identity, digest included. The identity is there also when a
// flush after the new file took the name failed (the status is then
// WriteFailed): the file is the new one, but it may not have reached the disk.
struct [[nodiscard]] WriteResult {
    FileStatus status = FileStatus::Ok;
    std::optional<FileIdentity> written;

    // Whether the file holds the new bytes: written, though perhaps not
    // confirmed on the disk (status not Ok).
    bool inPlace() const { return written.has_value(); }
};

// Bytes beyond MaxReadSize are refused with TooLarge.
WriteResult replaceWholeFile(const Text& path, std::string_view bytes,
                             FileAccess access = FileAccess::KeepMode,
                             FileFaults& faults = noFileFaults());
// Adds the bytes after the file's content, first ending its last line with
// CR LF when it has no line end. The result replaces the file as above, so
// a failure or a kill leaves the former content; only where the folder
// takes no new file is the file appended to in place, and then a failure
// part-way cuts it back to its former length.
WriteResult appendToFile(const Text& path, std::string_view bytes,
                         FileAccess access = FileAccess::KeepMode,
                         FileFaults& faults = noFileFaults());
// What appendToFile writes before the bytes added to `content` so that they
// start a line of their own: a last line without a line end gets one.
std::string_view lineEndBefore(std::string_view content);
// Copies `from` to `to` (owner-only) and gives the copy the source's
// modification time.
// The copy is a fresh file renamed into place: neither `to` nor its folder
// is followed when it is a symbolic link; either of them being a link, or
// not a regular file / folder, is refused with WrongKind. The copy written,
// as the written file of a replace.
WriteResult copyFileWithTime(const Text& from, const Text& to, FileFaults& faults = noFileFaults());
// Creates a new owner-only file (0600) holding the bytes, named `path`, or
// `path` followed by "-2", "-3", ... when that name is taken; never follows
// or replaces anything. Gives the name used, no value when it failed. Every
// new file that holds records beside data.dat (a conflict copy, a copy of
// changes that reached no data.dat) is written with this; such a copy is
// kept for the user, not read back, so it takes any size.
[[nodiscard]] std::optional<Text> writeNewFile(const Text& path, std::string_view bytes,
                                               FileFaults& faults = noFileFaults());
// Last-modification time in whole seconds since the epoch.
[[nodiscard]] std::optional<std::int64_t> modificationTime(const Text& path);
[[nodiscard]] bool deleteFile(const Text& path);
// Creates the folder (0700); Ok when it already exists as a folder,
// WrongKind when a file or a symbolic link has its name.
[[nodiscard]] FileStatus makeFolder(const Text& path);
[[nodiscard]] FileStatus folderStatus(const Text& path);
// Whether the user may create files in the folder (its rights as the kernel
// checks them for this process).
bool folderWritable(const Text& path);
// Names of the regular, non-hidden files of a folder (a symbolic link to a
// file included), ordered with ASCII letter case ignored and then exactly.
// Status Missing when the folder does not exist, OpenFailed when it cannot be
// read.
[[nodiscard]] std::vector<Text> listFiles(const Text& folder, FileStatus* status = nullptr);

// Prefix of the temporary files that replacing leaves behind only when it is
// killed; readers never take such a file for data. The whole name is the
// prefix, the name of the file being replaced, "-" and 16 lowercase hex
// digits.
inline constexpr char16_t TempFilePrefix[] = u".tornelle-tmp-";

// Which files of a folder the program replaces, by name.
using ReplacedName = bool (*)(TextView name);

// Removes the temporary files that killed saves left in a folder (not
// followed when it is a symbolic link): only names of the exact form above
// for a file that `replaced` accepts, and only plain files of this user with
// no other name (a hard link is someone's file). Gives how many were removed.
int removeTempFiles(const Text& folder, ReplacedName replaced);

}  // namespace tornelle
