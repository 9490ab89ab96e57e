// The monthly backup of data.dat into BK/.
#pragma once

#include "core/context.h"

namespace tornelle {

void Backup_Check(Context& ctx);

// AppDir + "BK" + separator + "data" + yyyymm + ".bak".
Text backupFileName(const Text& appDir, int year, int month);

}  // namespace tornelle
