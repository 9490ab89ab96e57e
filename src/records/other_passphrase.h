// Someone else's version of data.enc sealed under another passphrase than
// this run's: the other machine of a synced folder changed the passphrase.
// Its passphrase is asked for, once for each version, so that its records
// are merged as any other version's are.
#pragma once

#include <memory>
#include <optional>

#include "core/file_io.h"
#include "records/data_file_ports.h"

namespace tornelle {

// A version opened with the passphrase the user typed: its plain bytes
// (with the identity of the file as it is on disk) and the key they gave.
struct VersionOpened {
    ReadResult file;
    std::shared_ptr<const SealKey> key;
};

// `version`, read from `path` with this run's key, did not open. When it is
// sealed under another passphrase and was not asked about yet in this run,
// asks for that passphrase. None when it is no such version, was asked
// about already, or the user cancelled: it is then left sealed as it is.
std::optional<VersionOpened> openWithItsPassphrase(DataFilePorts files, const Text& path,
                                                   const ReadResult& version);

// The folder's data.enc was under another passphrase and is merged: the
// other machine changed the passphrase, so from now on this run seals its
// files (data.enc, memo.enc, the copies and backups) under that key, and
// the user is told so.
void takeOtherMachinesPassphrase(DataFilePorts files, std::shared_ptr<const SealKey> key);

}  // namespace tornelle
