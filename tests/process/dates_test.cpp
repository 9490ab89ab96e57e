// The dates the program writes and shows take the Japanese system's forms
// under any locale: Clear's stamp in the memo (stored in data.dat) and the
// time of the backup question.
#include <gtest/gtest.h>

#include <ctime>

#include "core/backup.h"
#include "program_folder.h"
#include "support/file_times.h"

namespace tornelle::test {
namespace {

// 2026-12-22 03:02:07 UTC.
constexpr std::int64_t OldBackupTime = 1797908527;

std::tm nowInUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    return parts;
}

std::string formatted(const char* format, const std::tm& parts) {
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &parts));
}

TEST(Dates, JapaneseFormsUnderEveryLocale) {
    for (const char* lang : {"LANG=C", "LANG=C.UTF-8", "LANG=ja_JP.UTF-8", "LANG=en_US.UTF-8"}) {
        SCOPED_TRACE(lang);
        // Last month's backup, and data.dat unchanged since: the first start
        // this month backs up again and offers to delete the old copy,
        // naming the file's time.
        ProgramFolder folder;
        const std::tm today = nowInUtc();
        const int lastYear = today.tm_mon == 0 ? today.tm_year + 1899 : today.tm_year + 1900;
        const int lastMonth = today.tm_mon == 0 ? 12 : today.tm_mon;
        const Text lastCopy = backupFileName(folder.dir.appDir(), lastYear, lastMonth);
        folder.dir.write("BK/" + std::filesystem::path(toUtf8(lastCopy)).filename().string(),
                         folder.data());
        const std::string lastYearMonth =
            std::to_string(lastYear) + (lastMonth < 10 ? "0" : "") + std::to_string(lastMonth);
        folder.dir.write("init.ini", "\"\",\"" + lastYearMonth + "\",0\r\n");
        setModificationTime(folder.dir.file("data.dat"), OldBackupTime);
        setModificationTime(toUtf8(lastCopy), OldBackupTime);

        ProcessOptions options;
        options.environment = {"QT_QPA_PLATFORM=offscreen", lang, "TZ=UTC"};
        auto program = folder.startDriven(options);
        bool asked = false;
        for (const std::string& line : program->seen())
            asked = asked || line.find("(Update:2026/12/22 3:02:07)") != std::string::npos;
        EXPECT_TRUE(asked) << testing::PrintToString(program->seen());

        program->send("clear");
        EXPECT_EQ(program->waitFor("memo "),
                  toUtf8(u"登録日") + formatted("%Y/%m/%d", nowInUtc()) + " ");
        program->send("close");
        EXPECT_TRUE(exitedWith(program->wait(), 0));
    }
}

}  // namespace
}  // namespace tornelle::test
