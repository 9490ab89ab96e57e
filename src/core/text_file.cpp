#include "core/text_file.h"

#include <new>
#include <string>

#include "core/cp932.h"

namespace tornelle {
namespace {

TextWriteStatus writeStatus(FileStatus status) {
    switch (status) {
        case FileStatus::Ok:
            return TextWriteStatus::Ok;
        case FileStatus::WriteFailed:
            return TextWriteStatus::WriteFailed;
        case FileStatus::TooLarge:
            return TextWriteStatus::TooLarge;
        case FileStatus::Missing:
        case FileStatus::OpenFailed:
        case FileStatus::WrongKind:
            break;
    }
    return TextWriteStatus::OpenFailed;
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

TextWriteStatus replaceTextFile(const Text& path, TextView text,
                                std::optional<FileIdentity>* written, FileAccess access) {
    std::string bytes;
    if (!cp932Encode(text, bytes)) return TextWriteStatus::Unencodable;
    return writeStatus(replaceWholeFile(path, bytes, written, access));
}

TextWriteStatus appendTextFile(const Text& path, TextView text,
                               std::optional<FileIdentity>* written, FileAccess access) {
    std::string bytes;
    if (!cp932Encode(text, bytes)) return TextWriteStatus::Unencodable;
    return writeStatus(appendToFile(path, bytes, written, access));
}

}  // namespace tornelle
