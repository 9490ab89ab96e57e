// Text files in CP932 with CR LF line ends.
#pragma once

#include <string_view>

#include "core/file_io.h"
#include "core/text.h"

namespace tornelle {

struct [[nodiscard]] TextReadResult {
    FileStatus status = FileStatus::Ok;
    Text text;
    FileIdentity identity;                    // of the file read, when Ok
    ReadFailure failure = ReadFailure::None;  // when OpenFailed
};

// Never throws: a file too large to decode in memory is OpenFailed.
TextReadResult readTextFile(const Text& path);
// The same for bytes already read.
TextReadResult decodedTextFile(ReadResult file);

// TooLarge: the file would pass MaxReadSize, so nothing was written.
enum class TextWriteStatus { Ok, Unencodable, OpenFailed, WriteFailed, TooLarge };

struct [[nodiscard]] TextWriteResult {
    TextWriteStatus status = TextWriteStatus::Ok;
    std::optional<FileIdentity> written;  // as WriteResult's
};

// Encodes strictly: a text holding a character that CP932 cannot hold is not
// written at all (Unencodable), so no character is ever dropped silently.
// Otherwise as replaceWholeFile and appendToFile.
TextWriteResult replaceTextFile(const Text& path, TextView text,
                                FileAccess access = FileAccess::KeepMode,
                                FileFaults& faults = noFileFaults());
TextWriteResult appendTextFile(const Text& path, TextView text,
                               FileAccess access = FileAccess::KeepMode,
                               FileFaults& faults = noFileFaults());

// The lines of a text: CR LF or a lone LF ends a line; a last line without a
// line end still counts; an empty last piece after a final line end does not.
template <typename F>
void forEachLine(TextView text, F&& f);
// The same over CP932 bytes: CR and LF are single bytes there and never the
// second byte of a pair, so a file can be cut into lines before decoding.
template <typename F>
void forEachLine(std::string_view bytes, F&& f);

}  // namespace tornelle

#include "core/text_file_inl.h"
