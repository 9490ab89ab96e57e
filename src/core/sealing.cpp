#include "core/sealing.h"

#include <new>

#include "core/app_files.h"

namespace tornelle {

TextView dataFileName(const SealKey* key) {
    return key ? SealedDataFileName : DataFileName;
}

TextView backupSuffix(const SealKey* key) {
    return key ? SealedBackupSuffix : PlainBackupSuffix;
}

std::string diskBytes(const SealKey* key, std::string_view plain) {
    return key ? key->seal(plain) : std::string(plain);
}

ReadResult readPlainFile(const SealKey* key, const Text& path, UnsealFailure* why,
                         FileFaults& faults) {
    ReadResult file = readWholeFile(path, faults);
    if (file.status != FileStatus::Ok || !key) return file;
    std::string plain;
    const UnsealFailure failure = key->open(file.bytes, plain);
    if (why) *why = failure;
    if (failure != UnsealFailure::None) {
        file.status = FileStatus::OpenFailed;
        file.failure =
            failure == UnsealFailure::OutOfMemory ? FileFailure::OutOfMemory : FileFailure::Sealed;
        return file;
    }
    file.bytes = std::move(plain);
    return file;
}

TextReadResult readPlainTextFile(const AppState& state, const Text& path) {
    return decodedTextFile(readPlainFile(state, path), path);
}

WriteResult replaceAndCheck(const SealKey* key, const Text& path, std::string_view plain,
                            FileFaults& faults) {
    try {
        WriteResult result =
            replaceWholeFile(path, diskBytes(key, plain), FileAccess::OwnerOnly, faults);
        if (result.status != FileStatus::Ok) return result;
        const ReadResult back = readPlainFile(key, path, nullptr, faults);
        if (back.status != FileStatus::Ok || back.bytes != plain)
            result.status = FileStatus::WriteFailed;
        return result;
    } catch (const std::bad_alloc&) {
        return {FileStatus::WriteFailed, std::nullopt};
    }
}

Text unsealFailureText(UnsealFailure failure) {
    switch (failure) {
        case UnsealFailure::NotSealed:
            return u"Tornelle の暗号化ファイルではありません";
        case UnsealFailure::LaterVersion:
            return u"このバージョンの Tornelle では読めない、新しい形式のファイルです";
        case UnsealFailure::Truncated:
            return u"ファイルが途中で切れています";
        case UnsealFailure::OutOfMemory:
            return u"メモリが足りません";
        case UnsealFailure::Damaged:
        case UnsealFailure::None:
            break;
    }
    return u"パスフレーズが違うか、ファイルが壊れています";
}

}  // namespace tornelle
