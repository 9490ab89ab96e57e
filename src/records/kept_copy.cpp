#include "records/kept_copy.h"

#include "core/file_io.h"
#include "core/sealing.h"
#include "records/record_file.h"

namespace tornelle {

namespace {

// "20261222-093015".
Text timeStamp(const DateTime& time) {
    return zeroPadded(time.date.year, 4) + zeroPadded(time.date.month, 2) +
           zeroPadded(time.date.day, 2) + u"-" + zeroPadded(time.hour, 2) +
           zeroPadded(time.minute, 2) + zeroPadded(time.second, 2);
}

}  // namespace

std::optional<Text> keepBesideDataFile(const AppState& state, Clock& clock, TextView kind,
                                       std::string_view bytes, FileFaults& faults,
                                       bool sealedAlready) {
    const Text path = recordFilePath(state) + u"." + Text(kind) + u"-" + timeStamp(clock.now());
    if (sealedAlready || !isSealed(state)) return writeNewFile(path, bytes, faults);
    try {
        return writeNewFile(path, diskBytes(state, bytes), faults);
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

}  // namespace tornelle
