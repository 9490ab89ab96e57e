// The one module that touches files. Paths are the program's texts
// (AppDir + a relative name), turned into the OS's UTF-8 names here.
//
// Every file this module creates is mode 0600 and every folder 0700.
// Replacing a file writes a temporary file in the same folder, flushes it to
// disk and renames it over the old one: a crash, a kill or a full disk leaves
// the old file or the new one, never a torn one. A replaced file keeps its
// mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace tornelle {

enum class FileStatus {
    Ok,
    Missing,      // the file (or a folder on its path) does not exist
    OpenFailed,   // exists but cannot be opened/created (rights, a folder, ...)
    WriteFailed,  // opened, but writing or flushing failed part-way
};

struct ReadResult {
    FileStatus status = FileStatus::Ok;
    std::string bytes;
};

ReadResult readWholeFile(const Text& path);
FileStatus replaceWholeFile(const Text& path, std::string_view bytes);
// Appends; on a failure part-way the file is cut back to its former length.
FileStatus appendToFile(const Text& path, std::string_view bytes);
// Copies `from` over `to` (through a temporary file, as a replace) and gives
// the copy the source's modification time.
FileStatus copyFileWithTime(const Text& from, const Text& to);
// Last-modification time in whole seconds since the epoch.
std::optional<std::int64_t> modificationTime(const Text& path);
bool deleteFile(const Text& path);
// Creates the folder (0700); Ok when it already exists as a folder.
FileStatus makeFolder(const Text& path);
FileStatus folderStatus(const Text& path);
// Names of the regular, non-hidden files of a folder (a symbolic link to a
// file included), ordered with ASCII letter case ignored and then exactly.
// Status Missing when the folder does not exist, OpenFailed when it cannot be
// read.
std::vector<Text> listFiles(const Text& folder, FileStatus* status = nullptr);

// Prefix of the temporary files that replacing leaves behind only when it is
// killed; readers never take such a file for data.
inline constexpr char16_t TempFilePrefix[] = u".tornelle-tmp-";

}  // namespace tornelle
