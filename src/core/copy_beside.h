// Copies the program keeps for the user beside a file of theirs.
#pragma once

#include <optional>

#include "core/file_io.h"
#include "core/ports.h"
#include "core/sealed_file.h"
#include "core/text.h"

namespace tornelle {

// `path` + "." + kind + "-" + the clock's local time as "YYYYMMDD-hhmmss",
// the name of a copy such as "data.dat.conflict-20261222-093015".
Text besideName(const Text& path, Clock& clock, TextView kind);

struct Utf8Original {
    std::optional<Text> copy;  // the copy's path, when one was made
    bool failed = false;       // a copy was due but could not be written
};

// A file the user saved as UTF-8 is read as such but written back in CP932:
// before the program first writes over it, the bytes now at `path` are
// kept in a new owner-only file "<path>.utf8-YYYYMMDD-hhmmss" while they
// are still read as UTF-8 (opened with the key, and sealed with it again
// in the copy, when the file is sealed). Nothing is kept (and nothing
// fails) when the file is gone or has become CP932 since.
Utf8Original keepUtf8Original(const SealKey* key, const Text& path, Clock& clock,
                              FileFaults& faults = noFileFaults());

}  // namespace tornelle
