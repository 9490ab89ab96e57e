// What the file module asks of the system, with one side per system
// (core/posix, core/win32); file_io.cpp builds appending, numbered new
// files, the read bound of writes and the digests on it the same way
// everywhere.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/file_io.h"

namespace tornelle::primitives {

// Reads a regular file of at most MaxReadSize bytes whole; the identity
// it gives has no digest yet.
ReadResult readFile(const Text& path, FileFaults& faults);
// A replace's result, and whether it failed because the folder took no new
// file (nothing was written; appending in place may still work there).
struct Replaced {
    WriteResult result;
    bool noNewFile = false;
};
// Replaces the file through a temporary file beside it. The identity it
// gives has no digest yet.
Replaced replaceFile(const Text& path, std::string_view bytes, FileAccess access,
                     FileFaults& faults);
// Writes `lineEnd` and then `bytes` at the end of the file (created when
// missing), flushed; cuts the file back to its former length when that
// fails part-way.
WriteResult appendInPlace(const Text& path, std::string_view lineEnd, std::string_view bytes,
                          FileAccess access, FileFaults& faults);

enum class NewFile { Created, Taken, Failed };
// Creates the file (never following or replacing anything) holding the
// bytes, flushed; a failed write leaves no file behind.
NewFile createNewFile(const Text& path, std::string_view bytes, FileFaults& faults);

// The result with the digest of the file's bytes, `pieces` one after the
// other, in its identity.
WriteResult withDigest(WriteResult result, std::initializer_list<std::string_view> pieces);

}  // namespace tornelle::primitives
