// Text files in CP932 with CR LF line ends.
#pragma once

#include <string_view>

#include "core/file_io.h"
#include "core/text.h"

namespace tornelle {

// How a file's bytes are read. The program writes CP932; a file the user
// saved as UTF-8 (Notepad's default, and Linux editors') is read as UTF-8
// when it begins with UTF-8's byte-order mark, or when it is valid UTF-8
// holding characters beyond ASCII and not valid CP932. A CP932 file of
// Japanese text is almost never valid UTF-8, and a file valid as both is
// read as CP932, as it always was.
enum class TextEncoding { Cp932, Utf8 };
TextEncoding textEncoding(std::string_view bytes);
// The bytes after UTF-8's byte-order mark, or all of them.
std::string_view withoutUtf8Mark(std::string_view bytes);
// The text of a file's bytes in their encoding (textEncoding, or
// fileEncoding for a file of the program's own).
Text decodeFileText(std::string_view bytes, TextEncoding encoding);

struct [[nodiscard]] TextReadResult {
    FileStatus status = FileStatus::Ok;
    Text text;
    TextEncoding encoding = TextEncoding::Cp932;  // what the file was read as, when Ok
    FileIdentity identity;                        // of the file read, when Ok
    FileFailure failure = FileFailure::None;      // when OpenFailed
};

// Never throws: a file too large to decode in memory is OpenFailed. The
// encoding is fileEncoding's (core/cp932_rewrites.h).
TextReadResult readTextFile(const Text& path, FileFaults& faults = noFileFaults());
// The same for bytes already read from `path`.
TextReadResult decodedTextFile(ReadResult file, const Text& path);

// TooLarge: the file would pass MaxReadSize, so nothing was written.
enum class TextWriteStatus { Ok, Unencodable, OpenFailed, WriteFailed, TooLarge };

struct [[nodiscard]] TextWriteResult {
    TextWriteStatus status = TextWriteStatus::Ok;
    std::optional<FileIdentity> written;  // as WriteResult's
};

// Encodes strictly: a text holding a character that CP932 cannot hold is not
// written at all (Unencodable), so no character is ever dropped silently.
// Otherwise as replaceWholeFile and appendToFile, with the memory of
// core/cp932_rewrites.h kept around the write.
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
