#include "records/kept_copy.h"

#include "core/copy_beside.h"
#include "core/file_io.h"
#include "records/record_file.h"

namespace tornelle {

std::optional<Text> keepBesideDataFile(const AppState& state, Clock& clock, TextView kind,
                                       std::string_view bytes, FileFaults& faults) {
    return writeNewFile(besideName(recordFilePath(state), clock, kind), bytes, faults);
}

}  // namespace tornelle
