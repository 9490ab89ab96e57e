// The order of start-up as the user meets it, in the real program: what the
// first frame shows is loaded before the window appears, with its messages;
// the monthly backup comes just after, its question over the window, and
// its answer holds. The window's pictures open no image plugin.
// POSIX's: the program reads the libraries it mapped from /proc.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "last_month_backup.h"

namespace tornelle::test {
namespace {

// The index of the first line seen that starts with `prefix`, or -1.
long indexOf(const std::vector<std::string>& seen, const std::string& prefix) {
    const auto at = std::find_if(seen.begin(), seen.end(), [&](const std::string& line) {
        return line.rfind(prefix, 0) == 0;
    });
    return at == seen.end() ? -1 : at - seen.begin();
}

TEST(StartupOrder, TheRecordFilesMessageComesBeforeTheWindow) {
    ProgramFolder folder;
    std::filesystem::remove(folder.dir.file("data.dat"));
    auto program = folder.startDriven();
    const auto& seen = program->seen();
    const long message = indexOf(seen, toUtf8(u"box データファイルが開けませんでした。"));
    ASSERT_GE(message, 0) << testing::PrintToString(seen);
    EXPECT_LT(message, indexOf(seen, "shown"));
    program->send("close");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
}

TEST(StartupOrder, TheBackupQuestionComesOverTheWindowAndItsAnswerHolds) {
    const struct {
        const char* answer;
        bool deleted;
    } cases[] = {{"はい", true}, {"いいえ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ProgramFolder folder;
        const std::string lastCopy = makeLastMonthsBackup(folder);
        ProcessOptions options;
        options.environment.push_back("TZ=UTC");
        ProgramProcess program(DrivenFile, folder.dir.path(), "tornelle_driven", options);
        program.send(std::string("answer ") + c.answer);
        ASSERT_TRUE(program.waitFor("shown"));
        const auto copied = program.waitFor("box ");  // after the window is on the screen
        ASSERT_TRUE(copied);
        EXPECT_NE(copied->find(toUtf8(u"分のバックアップをとりました")), std::string::npos)
            << *copied;
        const auto question = program.waitFor("box ");
        ASSERT_TRUE(question);
        EXPECT_NE(question->find(OldBackupTimeText), std::string::npos) << *question;
        if (c.deleted) {
            const auto told = program.waitFor("box ");
            ASSERT_TRUE(told);
            EXPECT_EQ(*told, lastCopy + toUtf8(u"を削除しました。"));
        }
        program.send("clear");  // the window takes input once the backup is done
        ASSERT_TRUE(program.waitFor("done clear"));
        EXPECT_EQ(std::count_if(program.seen().begin(), program.seen().end(),
                                [](const std::string& line) { return line.rfind("box ", 0) == 0; }),
                  c.deleted ? 3 : 2)
            << testing::PrintToString(program.seen());
        EXPECT_EQ(std::filesystem::exists(lastCopy), !c.deleted);

        const std::tm today = nowInUtc();
        const Text thisMonth =
            backupFileName(folder.dir.appDir(), today.tm_year + 1900, today.tm_mon + 1);
        EXPECT_EQ(
            folder.dir.read("BK/" + std::filesystem::path(toUtf8(thisMonth)).filename().string()),
            folder.data());
        program.send("close");
        EXPECT_TRUE(exitedWith(program.wait(), 0));
        const std::string month = std::to_string(today.tm_year + 1900) +
                                  (today.tm_mon + 1 < 10 ? "0" : "") +
                                  std::to_string(today.tm_mon + 1);
        EXPECT_NE(folder.dir.read("init.ini").find("\"" + month + "\""), std::string::npos)
            << folder.dir.read("init.ini");
    }
}

TEST(StartupOrder, TheWindowsPicturesOpenNoImagePlugin) {
    ProgramFolder folder;
    auto program = folder.startDriven();
    program->send("facts");  // a round trip: the window has painted
    ASSERT_TRUE(program->waitFor("done facts"));
    // Asked of the program: it is not dumpable, so its /proc/<pid>/maps is
    // root's alone.
    program->send("mapped libQt6Widgets");
    EXPECT_EQ(program->waitFor("mapped "), "yes") << "not the program's map";
    program->send("mapped /imageformats/");
    EXPECT_EQ(program->waitFor("mapped "), "no");
    program->send("close");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
}

}  // namespace
}  // namespace tornelle::test
