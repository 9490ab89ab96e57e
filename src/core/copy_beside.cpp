#include "core/copy_beside.h"

#include <new>

#include "core/cp932_rewrites.h"
#include "core/file_io.h"
#include "core/sealing.h"
#include "core/text_file.h"

namespace tornelle {

Text besideName(const Text& path, Clock& clock, TextView kind) {
    const DateTime time = clock.now();
    return path + u"." + Text(kind) + u"-" + zeroPadded(time.date.year, 4) +
           zeroPadded(time.date.month, 2) + zeroPadded(time.date.day, 2) + u"-" +
           zeroPadded(time.hour, 2) + zeroPadded(time.minute, 2) + zeroPadded(time.second, 2);
}

Utf8Original keepUtf8Original(const SealKey* key, const Text& path, Clock& clock,
                              FileFaults& faults) {
    const ReadResult file = readPlainFile(key, path, nullptr, faults);
    if (file.status == FileStatus::Missing) return {};
    if (file.status == FileStatus::Ok && fileEncoding(path, file.bytes) != TextEncoding::Utf8)
        return {};
    Utf8Original kept;
    try {
        if (file.status == FileStatus::Ok)
            kept.copy =
                writeNewFile(besideName(path, clock, u"utf8"), diskBytes(key, file.bytes), faults);
    } catch (const std::bad_alloc&) {
    }
    kept.failed = !kept.copy;
    return kept;
}

}  // namespace tornelle
