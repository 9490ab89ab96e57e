#include "core/text_file.h"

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
        case FileStatus::Missing:
        case FileStatus::OpenFailed:
            break;
    }
    return TextWriteStatus::OpenFailed;
}

}  // namespace

TextReadResult readTextFile(const Text& path) {
    ReadResult file = readWholeFile(path);
    TextReadResult result;
    result.status = file.status;
    if (file.status == FileStatus::Ok) result.text = cp932Decode(file.bytes);
    return result;
}

TextWriteStatus replaceTextFile(const Text& path, TextView text) {
    std::string bytes;
    if (!cp932Encode(text, bytes)) return TextWriteStatus::Unencodable;
    return writeStatus(replaceWholeFile(path, bytes));
}

TextWriteStatus appendTextFile(const Text& path, TextView text) {
    std::string bytes;
    if (!cp932Encode(text, bytes)) return TextWriteStatus::Unencodable;
    return writeStatus(appendToFile(path, bytes));
}

}  // namespace tornelle
