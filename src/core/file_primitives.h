// What the file module asks of the system, with one side per system
// (core/posix, core/win32); file_io.cpp builds appending and numbered new
// files on it the same way everywhere.
#pragma once

#include <optional>
#include <string_view>

#include "core/file_io.h"

namespace tornelle::primitives {

// Replaces the file through a temporary file beside it; `written`, when
// given, receives the new file's identity. `noNewFile`, when given, is set
// when the folder took no new file.
FileStatus replaceFile(const Text& path, std::string_view bytes,
                       std::optional<FileIdentity>* written, bool* noNewFile, FileAccess access);
// Writes `lineEnd` and then `bytes` at the end of the file (created when
// missing), flushed; cuts the file back to its former length when that
// fails part-way.
FileStatus appendInPlace(const Text& path, std::string_view lineEnd, std::string_view bytes,
                         std::optional<FileIdentity>* written, FileAccess access);

enum class NewFile { Created, Taken, Failed };
// Creates the file (never following or replacing anything) holding the
// bytes, flushed; a failed write leaves no file behind.
NewFile createNewFile(const Text& path, std::string_view bytes);

}  // namespace tornelle::primitives
