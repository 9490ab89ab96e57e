// CP932 files of the program's own that read as UTF-8 by their bytes.
//
// The program writes CP932 and keeps the bytes CP932 cannot read as they
// were (core/cp932.h). A file it read as CP932 that holds such bytes was not
// valid UTF-8 somewhere; once that part is edited away (another record,
// another setting), the file written back may be valid UTF-8, which
// textEncoding takes for an editor's UTF-8 file. By their bytes the two
// cannot be told apart, so the program remembers such writes: a hidden file
// in the written file's folder, RewritesFileName, names each such file with
// a digest of the bytes written. Those bytes are read as CP932; an editor's
// later save changes them and is read as UTF-8, as ever. No other write
// leaves anything there, so a folder whose files read as they are written
// holds no such file.
#pragma once

#include <string_view>

#include "core/file_io.h"
#include "core/text.h"
#include "core/text_file.h"

namespace tornelle {

inline constexpr TextView RewritesFileName = u".tornelle.cp932";

// How to read the bytes of the file at `path`: as textEncoding says, but
// CP932 for the bytes the program wrote there itself.
TextEncoding fileEncoding(const Text& path, std::string_view bytes);

// Whether the memory names the file at `path`: a write that only adds to
// it must then follow the whole file.
bool remembersRewrite(const Text& path);

// Around a write of `plain` (the file's CP932 bytes, before any sealing) to
// `path`: before it, remembers bytes that would read as UTF-8; after it,
// with `inPlace` telling whether the file now holds them, keeps only what
// the file holds. The memory is kept as well as the folder allows: where it
// cannot be written, the file is written all the same (and read as its
// bytes say).
void beforeOwnWrite(const Text& path, std::string_view plain);
void afterOwnWrite(const Text& path, std::string_view plain, bool inPlace);

// replaceWholeFile of `disk` (`plain` as it goes to disk: sealed, or the
// same bytes) with the memory kept around it.
WriteResult replaceOwnFile(const Text& path, std::string_view plain, std::string_view disk,
                           FileAccess access, FileFaults& faults);

}  // namespace tornelle
