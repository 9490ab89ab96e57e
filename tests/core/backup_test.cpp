#include "core/backup.h"

#include <gtest/gtest.h>

#include <optional>

#include "march_start.h"
#include "support/fakes.h"
#include "support/file_times.h"
#include "support/owner_only.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

constexpr std::int64_t Stamp = 1700000000;

enum class LastCopy { None, SameTime, OtherTime, Undeletable };

struct BackupCase {
    const char* name;
    Date today;
    Text backupMonth;
    bool dataExists;
    LastCopy lastCopy;
    std::deque<bool> answers = {};
    Text backupMonthAfter;
    std::vector<Text> questions;
    // "@name@" stands for the file of AppDir, as messages name it.
    std::vector<Text> messages;
    bool copied;
    bool lastCopyKept;
};
void PrintTo(const BackupCase& c, std::ostream* os) {
    *os << c.name;
}

const Text JanuaryQuestion =
    u"2026年12月から更新されていないようです(Update:T1700000000)"
    u"。\r\n2026年12月のバックアップファイルを削除しますか？";
const Text JanuaryCopied = u"2027年1月分のバックアップをとりました";

class BackupCheckTest : public ::testing::TestWithParam<BackupCase> {
  protected:
    TempDir dir;
    FakeForm f;
};

Text withAppDir(const Text& text, const TempDir& dir) {
    const std::size_t start = text.find(u'@');
    if (start == Text::npos) return text;
    const std::size_t end = text.find(u'@', start + 1);
    return text.substr(0, start) + dir.shown(text.substr(start + 1, end - start - 1)) +
           text.substr(end + 1);
}

TEST_P(BackupCheckTest, CopiesOncePerMonthAndOffersToDropAnUnchangedOne) {
    const BackupCase& c = GetParam();
    f.state.AppDir = dir.appDir();
    f.state.BackupMonth = c.backupMonth;
    f.clock.date = c.today;
    f.dialogs.answers = c.answers;
    const std::string bytes = "\"s\",\"\x82\xa0\",,,,,,,\r\n";
    if (c.dataExists) {
        dir.write("data.dat", bytes);
        setModificationTime(dir.file("data.dat"), Stamp);
    }
    const std::string lastName = "BK/data202612.bak";
    switch (c.lastCopy) {
        case LastCopy::None:
            break;
        case LastCopy::SameTime:
        case LastCopy::OtherTime:
            dir.write(lastName, "older");
            setModificationTime(dir.file(lastName),
                                c.lastCopy == LastCopy::SameTime ? Stamp : Stamp - 1);
            break;
        case LastCopy::Undeletable:  // a folder with something in it
            dir.write(lastName + "/inside", "x");
            setModificationTime(dir.file(lastName), Stamp);
            break;
    }

    Backup_Check(f.state, f.dialogs, f.clock);

    EXPECT_EQ(f.state.BackupMonth, c.backupMonthAfter);
    EXPECT_EQ(f.dialogs.questions, c.questions);
    std::vector<Text> messages;
    for (const Text& m : c.messages) messages.push_back(withAppDir(m, dir));
    EXPECT_EQ(f.dialogs.messages, messages);
    const std::string copyName = "BK/data" + toUtf8(c.backupMonthAfter) + ".bak";
    EXPECT_EQ(dir.exists(copyName), c.copied);
    if (c.copied) {
        EXPECT_EQ(dir.read(copyName), bytes);
        EXPECT_EQ(modifiedAt(dir.file(copyName)), Stamp);
        if (c.lastCopy == LastCopy::None) expectOwnerOnly(dir.file("BK"));  // the check made it
    }
    EXPECT_EQ(dir.exists(lastName), c.lastCopyKept);
}

INSTANTIATE_TEST_SUITE_P(
    Months, BackupCheckTest,
    ::testing::Values(
        BackupCase{.name = "JanuaryUnchangedYes",
                   .today = {2027, 1, 5},
                   .backupMonth = u"202612",
                   .dataExists = true,
                   .lastCopy = LastCopy::SameTime,
                   .answers = {true},
                   .backupMonthAfter = u"202701",
                   .questions = {JanuaryQuestion},
                   .messages = {JanuaryCopied, u"@BK/data202612.bak@を削除しました。"},
                   .copied = true,
                   .lastCopyKept = false},
        BackupCase{.name = "JanuaryUnchangedNo",
                   .today = {2027, 1, 5},
                   .backupMonth = u"202612",
                   .dataExists = true,
                   .lastCopy = LastCopy::SameTime,
                   .answers = {false},
                   .backupMonthAfter = u"202701",
                   .questions = {JanuaryQuestion},
                   .messages = {JanuaryCopied},
                   .copied = true,
                   .lastCopyKept = true},
        BackupCase{.name = "ChangedSinceLastMonth",
                   .today = {2027, 1, 5},
                   .backupMonth = u"202612",
                   .dataExists = true,
                   .lastCopy = LastCopy::OtherTime,
                   .backupMonthAfter = u"202701",
                   .questions = {},
                   .messages = {JanuaryCopied},
                   .copied = true,
                   .lastCopyKept = true},
        BackupCase{.name = "DeletionFails",
                   .today = {2027, 1, 5},
                   .backupMonth = u"202612",
                   .dataExists = true,
                   .lastCopy = LastCopy::Undeletable,
                   .answers = {true},
                   .backupMonthAfter = u"202701",
                   .questions = {JanuaryQuestion},
                   .messages = {JanuaryCopied, u"@BK/data202612.bak@を削除できませんでした。"},
                   .copied = true,
                   .lastCopyKept = true},
        // Only the month is compared: twelve months later nothing happens.
        BackupCase{.name = "SameMonthOfAnotherYear",
                   .today = {2027, 12, 5},
                   .backupMonth = u"202612",
                   .dataExists = true,
                   .lastCopy = LastCopy::None,
                   .backupMonthAfter = u"202612",
                   .questions = {},
                   .messages = {},
                   .copied = false,
                   .lastCopyKept = false},
        BackupCase{.name = "EmptyBackupMonth",
                   .today = {2027, 3, 9},
                   .backupMonth = u"",
                   .dataExists = true,
                   .lastCopy = LastCopy::None,
                   .backupMonthAfter = u"202703",
                   .questions = {},
                   .messages = {u"2027年3月分のバックアップをとりました"},
                   .copied = true,
                   .lastCopyKept = false},
        // Nothing to back up, so nothing to say; the month still advances.
        BackupCase{.name = "NoDataFile",
                   .today = {2027, 1, 5},
                   .backupMonth = u"202612",
                   .dataExists = false,
                   .lastCopy = LastCopy::SameTime,
                   .backupMonthAfter = u"202701",
                   .questions = {},
                   .messages = {},
                   .copied = false,
                   .lastCopyKept = true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackupCheck, ReplacesThisMonthsCopyAndReportsACopyThatFails) {
    TempDir dir;
    FakeForm f;
    f.state.AppDir = dir.appDir();
    f.clock.date = {2027, 3, 9};
    dir.write("data.dat", "new");
    dir.write("BK/data202703.bak", "old");
#ifndef _WIN32  // modes
    std::filesystem::permissions(dir.file("BK/data202703.bak"), std::filesystem::perms(0644));
#endif
    f.state.BackupMonth = u"202702";
    Backup_Check(f.state, f.dialogs, f.clock);
    EXPECT_EQ(dir.read("BK/data202703.bak"), "new");
    expectOwnerOnly(dir.file("BK/data202703.bak"));  // a fresh copy

    TempDir other;
    FakeForm g;
    g.state.AppDir = other.appDir();
    g.clock.date = {2027, 3, 9};
    other.write("data.dat", "x");
    other.write("BK", "a file where the folder should be");
    Backup_Check(g.state, g.dialogs, g.clock);
    EXPECT_EQ(g.state.BackupMonth, u"202703");
    EXPECT_EQ(
        g.dialogs.messages,
        (std::vector<Text>{u"バックアップを作成できませんでした。\r\n" + other.shown(u"BK") +
                           u"\r\nはシンボリックリンクか、フォルダーではないため使えません。"}));
    EXPECT_EQ(other.read("BK"), "a file where the folder should be");
}

// The first start in March 2027 of a folder last backed up in February.
// Last month's copy may be the only one left when this month's could not
// be made: it is not offered for deletion then.
TEST(BackupCheck, AFailedCopyNeverOffersToDeleteLastMonths) {
    const struct {
        const char* name;
        const char* blocker;  // a folder where the copy or data.dat should be
    } cases[] = {{"CopyIsAFolder", "BK/data202703.bak"}, {"DataFileIsAFolder", "data.dat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarchStart start;
        const TempDir& dir = start.dir;
        FakeForm& f = start.f;
        if (std::string(c.blocker) != "data.dat") dir.write("data.dat", "records");
        std::filesystem::create_directories(dir.file(c.blocker));
        dir.write("BK/data202702.bak", "records");
        setModificationTime(dir.file("data.dat"), Stamp);
        setModificationTime(dir.file("BK/data202702.bak"), Stamp);
        f.dialogs.answers = {true};
        Backup_Check(f.state, f.dialogs, f.clock);
        EXPECT_TRUE(f.dialogs.questions.empty());
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_TRUE(startsWith(f.dialogs.messages[0], u"バックアップを作成できませんでした。"));
        EXPECT_EQ(dir.read("BK/data202702.bak"), "records");
    }
}

// A copy whose name holds it but whose flush was not confirmed is there:
// it is reported as made, with that said; last month's copy, which may be
// the only one on the disk, is not offered for deletion.
TEST(BackupCheck, ACopyNotConfirmedOnTheDiskIsReportedAsMadeAndKeepsLastMonths) {
    MarchStart start;
    const TempDir& dir = start.dir;
    FakeForm& f = start.f;
    dir.write("data.dat", "records");
    dir.write("BK/data202702.bak", "records");
    setModificationTime(dir.file("data.dat"), Stamp);
    setModificationTime(dir.file("BK/data202702.bak"), Stamp);
    f.files.fail(FileStep::FlushFolder);
    Backup_Check(f.state, f.dialogs, f.clock, f.files);
    EXPECT_EQ(f.dialogs.messages,
              std::vector<Text>{u"2027年3月分のバックアップをとりました\r\n"
                                u"ただし、ディスクに届いたかを確かめられませんでした。"});
    EXPECT_TRUE(f.dialogs.questions.empty());
    EXPECT_EQ(dir.read("BK/data202703.bak"), "records");
    EXPECT_EQ(dir.read("BK/data202702.bak"), "records");
}

TEST(BackupFileName, PadsYearAndMonth) {
    EXPECT_EQ(backupFileName(u"/p/", 2027, 1), u"/p/BK/data202701.bak");
    EXPECT_EQ(backupFileName(u"/p/", 987, 12), u"/p/BK/data098712.bak");
}

}  // namespace
}  // namespace tornelle::test
