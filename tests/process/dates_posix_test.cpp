// The dates the program writes and shows take the Japanese system's forms
// under any locale: Clear's stamp in the memo (stored in data.dat) and the
// time of the backup question. POSIX's: the time zone is set by TZ.
#include <gtest/gtest.h>

#include "last_month_backup.h"

namespace tornelle::test {
namespace {

std::string formatted(const char* format, const std::tm& parts) {
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &parts));
}

TEST(Dates, JapaneseFormsUnderEveryLocale) {
    for (const char* lang : {"LANG=C", "LANG=C.UTF-8", "LANG=ja_JP.UTF-8", "LANG=en_US.UTF-8"}) {
        SCOPED_TRACE(lang);
        ProgramFolder folder;
        makeLastMonthsBackup(folder);

        ProcessOptions options;
        options.environment = {"QT_QPA_PLATFORM=offscreen", lang, "TZ=UTC"};
        auto program = folder.startDriven(options);
        bool asked = false;
        while (!asked) {
            const auto box = program->waitFor("box ");
            if (!box) break;
            asked = box->find(OldBackupTimeText) != std::string::npos;
        }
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
