#include "records/kept_copy.h"

#include "core/copy_beside.h"
#include "core/file_io.h"
#include "core/sealing.h"
#include "records/record_file.h"

namespace tornelle {

std::optional<Text> keepBesideDataFile(const AppState& state, Clock& clock, TextView kind,
                                       std::string_view bytes, FileFaults& faults,
                                       bool sealedAlready) {
    const Text path = besideName(recordFilePath(state), clock, kind);
    if (sealedAlready || !isSealed(state)) return writeNewFile(path, bytes, faults);
    try {
        return writeNewFile(path, diskBytes(state, bytes), faults);
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

}  // namespace tornelle
