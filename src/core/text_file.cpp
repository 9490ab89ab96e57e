#include "core/text_file.h"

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

}  // namespace

TextReadResult readTextFile(const Text& path) {
    return decodedTextFile(readWholeFile(path));
}

TextReadResult decodedTextFile(ReadResult file) {
    TextReadResult result;
    result.status = file.status;
    result.failure = file.failure;
    result.identity = file.identity;
    if (file.status != FileStatus::Ok) return result;
    try {
        result.text = cp932Decode(file.bytes);
    } catch (const std::bad_alloc&) {
        result.status = FileStatus::OpenFailed;
        result.failure = ReadFailure::OutOfMemory;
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
