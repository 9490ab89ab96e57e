// The parts of the file module that are the same on every system, built on
// the system's primitives.
#include "core/file_io.h"

#include <new>
#include <string>

#include "core/file_primitives.h"

namespace tornelle {
namespace {

// What must come before bytes added to a file so that they start a line
// of their own: a last line without a line end gets one.
std::string_view lineEndBefore(std::string_view content) {
    if (content.empty() || content.back() == '\n') return {};
    return content.back() == '\r' ? std::string_view("\n") : std::string_view("\r\n");
}

}  // namespace

FileStatus replaceWholeFile(const Text& path, std::string_view bytes,
                            std::optional<FileIdentity>* written, FileAccess access) {
    return primitives::replaceFile(path, bytes, written, nullptr, access);
}

FileStatus appendToFile(const Text& path, std::string_view bytes,
                        std::optional<FileIdentity>* written, FileAccess access) {
    ReadResult old = readWholeFile(path);
    if (old.status == FileStatus::OpenFailed) return FileStatus::OpenFailed;
    const std::string_view lineEnd = lineEndBefore(old.bytes);
    bool noNewFile = false;
    FileStatus status;
    try {
        std::string content = std::move(old.bytes);
        content.reserve(content.size() + lineEnd.size() + bytes.size());
        content += lineEnd;
        content += bytes;
        status = primitives::replaceFile(path, content, written, &noNewFile, access);
    } catch (const std::bad_alloc&) {
        return FileStatus::OpenFailed;
    }
    // A folder that takes no new file may still hold a file we may write.
    if (status == FileStatus::OpenFailed && noNewFile)
        return primitives::appendInPlace(path, lineEnd, bytes, written, access);
    return status;
}

std::optional<Text> writeNewFile(const Text& path, std::string_view bytes) {
    constexpr int MaxNumber = 1000;
    for (int number = 1; number <= MaxNumber; ++number) {
        const Text name =
            number == 1 ? path : path + u'-' + numberText(static_cast<long long>(number));
        switch (primitives::createNewFile(name, bytes)) {
            case primitives::NewFile::Created:
                return name;
            case primitives::NewFile::Taken:
                continue;
            case primitives::NewFile::Failed:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace tornelle
