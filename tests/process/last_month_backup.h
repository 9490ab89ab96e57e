// A folder whose last backup was made last month, with data.dat unchanged
// since: the first start this month backs up again and offers to delete the
// old copy, naming the file's time.
#pragma once

#include <ctime>
#include <string>

#include "core/backup.h"
#include "program_folder.h"
#include "support/file_times.h"

namespace tornelle::test {

// 2026-12-22 03:02:07 UTC, as the question names it under TZ=UTC.
constexpr std::int64_t OldBackupTime = 1797908527;
constexpr char OldBackupTimeText[] = "(Update:2026/12/22 3:02:07)";

inline std::tm nowInUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    return parts;
}

// Writes last month's copy and the settings that name its month; returns the
// copy's path.
inline std::string makeLastMonthsBackup(const ProgramFolder& folder) {
    const std::tm today = nowInUtc();
    const int lastYear = today.tm_mon == 0 ? today.tm_year + 1899 : today.tm_year + 1900;
    const int lastMonth = today.tm_mon == 0 ? 12 : today.tm_mon;
    const std::string lastCopy = toUtf8(backupFileName(folder.dir.appDir(), lastYear, lastMonth));
    folder.dir.write("BK/" + std::filesystem::path(lastCopy).filename().string(), folder.data());
    const std::string lastYearMonth =
        std::to_string(lastYear) + (lastMonth < 10 ? "0" : "") + std::to_string(lastMonth);
    folder.dir.write("init.ini", "\"\",\"" + lastYearMonth + "\",0\r\n");
    setModificationTime(folder.dir.file("data.dat"), OldBackupTime);
    setModificationTime(lastCopy, OldBackupTime);
    return lastCopy;
}

}  // namespace tornelle::test
