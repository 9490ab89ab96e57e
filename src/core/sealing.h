// Whether this run keeps its files sealed, and what follows from it: the
// names of the files and the bytes they hold on disk. Records, settings and
// backups go through here, so none of them knows whether the file on disk
// is sealed. Each function takes the key (none: plain files), or the
// state whose key it is.
#pragma once

#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/sealed_file.h"
#include "core/text_file.h"

namespace tornelle {

inline constexpr TextView SealedDataFileName = u"data.enc";
inline constexpr TextView SealedMemoFileName = u"memo.enc";
inline constexpr TextView PlainBackupSuffix = u".bak";
inline constexpr TextView SealedBackupSuffix = u".enc";

inline bool isSealed(const AppState& state) {
    return state.Sealing != nullptr;
}
// data.enc while sealed, data.dat otherwise.
TextView dataFileName(const SealKey* key);
inline TextView dataFileName(const AppState& state) {
    return dataFileName(state.Sealing.get());
}
// The suffix of the monthly backups: ".enc" while sealed, ".bak" otherwise.
TextView backupSuffix(const SealKey* key);
inline TextView backupSuffix(const AppState& state) {
    return backupSuffix(state.Sealing.get());
}

// What a file holds on disk for the plain bytes: sealed under the key, or
// the bytes themselves.
std::string diskBytes(const SealKey* key, std::string_view plain);
inline std::string diskBytes(const AppState& state, std::string_view plain) {
    return diskBytes(state.Sealing.get(), plain);
}

// Reads a file into its plain bytes, opened with the key. A sealed file that
// does not open is OpenFailed with the failure Sealed, its bytes left as
// they are on disk, and `why` (when given) says how.
ReadResult readPlainFile(const SealKey* key, const Text& path, UnsealFailure* why = nullptr,
                         FileFaults& faults = noFileFaults());
inline ReadResult readPlainFile(const AppState& state, const Text& path,
                                UnsealFailure* why = nullptr) {
    return readPlainFile(state.Sealing.get(), path, why);
}
// The same, decoded from CP932.
TextReadResult readPlainTextFile(const AppState& state, const Text& path);

// Replaces the file with the plain bytes as they go on disk (owner-only),
// then reads it back and opens it to check that it holds them: a file the
// program turns from plain to sealed or back is removed only once its new
// form is checked. Ok only when the check passed.
WriteResult replaceAndCheck(const SealKey* key, const Text& path, std::string_view plain,
                            FileFaults& faults = noFileFaults());

// What the user is told of a sealed file that did not open.
Text unsealFailureText(UnsealFailure failure);

}  // namespace tornelle
