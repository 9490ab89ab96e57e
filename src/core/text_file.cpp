#include "core/text_file.h"

#include <algorithm>
#include <new>
#include <string>

#include "core/cp932.h"

namespace tornelle {
namespace {

TextWriteResult textWriteResult(WriteResult result) {
    switch (result.status) {
        case FileStatus::Ok:
            return {TextWriteStatus::Ok, result.written};
        case FileStatus::WriteFailed:
            return {TextWriteStatus::WriteFailed, result.written};
        case FileStatus::TooLarge:
            return {TextWriteStatus::TooLarge, result.written};
        case FileStatus::Missing:
        case FileStatus::OpenFailed:
        case FileStatus::WrongKind:
            break;
    }
    return {TextWriteStatus::OpenFailed, result.written};
}

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// A byte that starts no CP932 character decodes to its reserved unit.
bool holdsReservedUnit(TextView text) {
    return std::any_of(text.begin(), text.end(),
                       [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDCFF; });
}

}  // namespace

TextEncoding textEncoding(std::string_view bytes) {
    if (bytes.substr(0, Utf8Mark.size()) == Utf8Mark) return TextEncoding::Utf8;
    if (!isMultibyteUtf8(bytes)) return TextEncoding::Cp932;
    return holdsReservedUnit(cp932Decode(bytes)) ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

std::string_view withoutUtf8Mark(std::string_view bytes) {
    if (bytes.substr(0, Utf8Mark.size()) == Utf8Mark) bytes.remove_prefix(Utf8Mark.size());
    return bytes;
}

Text decodeFileText(std::string_view bytes, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? fromUtf8(withoutUtf8Mark(bytes)) : cp932Decode(bytes);
}

TextReadResult readTextFile(const Text& path, FileFaults& faults) {
    return decodedTextFile(readWholeFile(path, faults));
}

TextReadResult decodedTextFile(ReadResult file) {
    TextReadResult result;
    result.status = file.status;
    result.failure = file.failure;
    result.identity = file.identity;
    if (file.status != FileStatus::Ok) return result;
    try {
        result.encoding = textEncoding(file.bytes);
        result.text = decodeFileText(file.bytes, result.encoding);
    } catch (const std::bad_alloc&) {
        result.status = FileStatus::OpenFailed;
        result.failure = FileFailure::OutOfMemory;
    }
    return result;
}

TextWriteResult replaceTextFile(const Text& path, TextView text, FileAccess access,
                                FileFaults& faults) {
    std::string bytes;
    if (!cp932Encode(text, bytes)) return {TextWriteStatus::Unencodable, std::nullopt};
    return textWriteResult(replaceWholeFile(path, bytes, access, faults));
}

TextWriteResult appendTextFile(const Text& path, TextView text, FileAccess access,
                               FileFaults& faults) {
    std::string bytes;
    if (!cp932Encode(text, bytes)) return {TextWriteStatus::Unencodable, std::nullopt};
    return textWriteResult(appendToFile(path, bytes, access, faults));
}

}  // namespace tornelle
