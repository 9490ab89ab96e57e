// The monthly backup of data.dat into BK/.
#pragma once

#include "core/app_state.h"
#include "core/ports.h"
#include "core/sealing.h"

namespace tornelle {

// Once a month: copies data.dat to this month's file, keeps the month in
// BackupMonth and offers to delete last month's copy when data.dat has not
// changed since.
void Backup_Check(AppState& state, Dialogs& dialogs, Clock& clock,
                  FileFaults& faults = noFileFaults());

// AppDir + "BK" + separator + "data" + yyyymm + ".bak" (".enc" while the
// files are sealed: a backup is a copy of data.enc then).
Text backupFileName(const Text& appDir, int year, int month, TextView suffix = PlainBackupSuffix);
// Whether a name under BK is one of those files ("data" + yyyymm + ".bak"
// or ".enc").
bool isBackupName(TextView name);

}  // namespace tornelle
