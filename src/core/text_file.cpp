#include "core/text_file.h"

#include <algorithm>
#include <new>
#include <string>

#include "core/cp932.h"
#include "core/cp932_rewrites.h"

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
    return decodedTextFile(readWholeFile(path, faults), path);
}

TextReadResult decodedTextFile(ReadResult file, const Text& path) {
    TextReadResult result;
    result.status = file.status;
    result.failure = file.failure;
    result.identity = file.identity;
    if (file.status != FileStatus::Ok) return result;
    try {
        result.encoding = fileEncoding(path, file.bytes);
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
    return textWriteResult(replaceOwnFile(path, bytes, bytes, access, faults));
}

TextWriteResult appendTextFile(const Text& path, TextView text, FileAccess access,
                               FileFaults& faults) {
    std::string bytes;
    if (!cp932Encode(text, bytes)) return {TextWriteStatus::Unencodable, std::nullopt};
    // Adding to a file that reads as CP932 makes it read as UTF-8 only when
    // it is a remembered rewrite or the added text holds bytes CP932 cannot
    // read: then the memory follows the whole file.
    if (!holdsReservedUnit(text) && !remembersRewrite(path))
        return textWriteResult(appendToFile(path, bytes, access, faults));
    const ReadResult old = readWholeFile(path);
    if (old.status != FileStatus::Ok && old.status != FileStatus::Missing)
        return textWriteResult(appendToFile(path, bytes, access, faults));
    std::string whole = old.bytes;
    whole += lineEndBefore(whole);
    whole += bytes;
    beforeOwnWrite(path, whole);
    const WriteResult appended = appendToFile(path, bytes, access, faults);
    afterOwnWrite(path, whole,
                  appended.inPlace() &&
                      appended.written->contentDigest == ContentDigest().add(whole).value());
    return textWriteResult(appended);
}

}  // namespace tornelle
