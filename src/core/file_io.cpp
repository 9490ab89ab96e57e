// The parts of the file module that are the same on every system, built on
// the system's primitives.
#include "core/file_io.h"

#include <initializer_list>
#include <new>
#include <string>

#include "core/file_primitives.h"

namespace tornelle {

std::string_view lineEndBefore(std::string_view content) {
    if (content.empty() || content.back() == '\n') return {};
    return content.back() == '\r' ? std::string_view("\n") : std::string_view("\r\n");
}

WriteResult primitives::withDigest(WriteResult result,
                                   std::initializer_list<std::string_view> pieces) {
    if (!result.written) return result;
    ContentDigest digest;
    for (std::string_view piece : pieces) digest.add(piece);
    result.written->contentDigest = digest.value();
    return result;
}

FileFaults& noFileFaults() {
    class None final : public FileFaults {
      public:
        bool fails(FileStep) override { return false; }
    };
    static None none;
    return none;
}

ReadResult readWholeFile(const Text& path, FileFaults& faults) {
    ReadResult result = primitives::readFile(path, faults);
    if (result.status == FileStatus::Ok)
        result.identity.contentDigest = ContentDigest().add(result.bytes).value();
    return result;
}

WriteResult replaceWholeFile(const Text& path, std::string_view bytes, FileAccess access,
                             FileFaults& faults) {
    if (!fitsReadBound(bytes.size())) return {FileStatus::TooLarge, std::nullopt};
    return primitives::withDigest(primitives::replaceFile(path, bytes, access, faults).result,
                                  {bytes});
}

WriteResult appendToFile(const Text& path, std::string_view bytes, FileAccess access,
                         FileFaults& faults) {
    ReadResult old = primitives::readFile(path, faults);
    if (old.status == FileStatus::OpenFailed) return {FileStatus::OpenFailed, std::nullopt};
    const std::string_view lineEnd = lineEndBefore(old.bytes);
    if (!fitsReadBound(old.bytes.size() + lineEnd.size() + bytes.size()))
        return {FileStatus::TooLarge, std::nullopt};
    primitives::Replaced replaced;
    std::string content;
    try {
        content = std::move(old.bytes);
        content.reserve(content.size() + lineEnd.size() + bytes.size());
        content += lineEnd;
        content += bytes;
        replaced = primitives::replaceFile(path, content, access, faults);
    } catch (const std::bad_alloc&) {
        return {FileStatus::OpenFailed, std::nullopt};
    }
    // A folder that takes no new file may still hold a file we may write.
    if (replaced.result.status == FileStatus::OpenFailed && replaced.noNewFile) {
        const std::size_t oldSize = content.size() - lineEnd.size() - bytes.size();
        return primitives::withDigest(
            primitives::appendInPlace(path, lineEnd, bytes, access, faults),
            {std::string_view(content).substr(0, oldSize), lineEnd, bytes});
    }
    return primitives::withDigest(replaced.result, {content});
}

std::optional<Text> writeNewFile(const Text& path, std::string_view bytes, FileFaults& faults) {
    constexpr int MaxNumber = 1000;
    for (int number = 1; number <= MaxNumber; ++number) {
        const Text name =
            number == 1 ? path : path + u'-' + numberText(static_cast<long long>(number));
        switch (primitives::createNewFile(name, bytes, faults)) {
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
