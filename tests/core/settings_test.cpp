#include "core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "support/fakes.h"
#include "support/owner_only.h"
#include "support/system_cp932.h"
#include "support/temp_dir.h"

namespace tornelle {
namespace {

using test::FakeForm;
using test::TempDir;

using test::cp932Bytes;

std::string optionalText(const std::optional<long long>& value) {
    return value ? std::to_string(*value) : "-";
}

// A GenSetup row as one printable text; "-" marks a cell without a value.
std::string rowText(const GenSetupRow& row) {
    return optionalText(row.format) + "|" + optionalText(row.conversion) + "|" +
           optionalText(row.count) + "|" + (row.characters ? toUtf8(*row.characters) : "-");
}

std::vector<Text> linesOf(TextView text) {
    std::vector<Text> lines;
    forEachLine(text, [&](TextView line) { lines.emplace_back(line); });
    return lines;
}

class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() { form.state.AppDir = dir.appDir(); }

    Text savedText() const { return cp932Decode(dir.read("init.ini")); }

    TempDir dir;
    FakeForm form;
};

TEST_F(SettingsTest, FirstRunAppliesTheDefaultsAndWritesThemAtClosing) {
    form.clock.date = {2027, 1, 5};
    const WindowSettings loaded = Ini_Load(form.state, form.clock);
    EXPECT_EQ(loaded.filterText, u"");
    EXPECT_EQ(form.state.DicName, u"sample.dic");
    EXPECT_EQ(form.state.BackupMonth, u"202701");
    EXPECT_EQ(form.state.DirtyMode, 1);
    EXPECT_EQ(codePointCount(form.state.MemoText), 113u);
    EXPECT_EQ(codePointCount(cellText(form.state.GenSetup[2].characters)), 72u);
    EXPECT_EQ(codePointCount(cellText(form.state.GenSetup[3].characters)), 128u);
    EXPECT_EQ(loaded.diceEntries, (std::vector<Text>{u"1", u"10", u"6"}));
    EXPECT_FALSE(dir.exists("init.ini"));  // the defaults live in memory only

    IniSaveResult saved = Ini_Save(form.state, loaded);
    EXPECT_EQ(saved.status, TextWriteStatus::Ok);
    EXPECT_FALSE(saved.replacedCharacters);
    const std::string expected =
        "\"sample.dic\",\"202701\",1\r\n"
        "\"\"\r\n"
        "\"\",\"\",\"\",\"\",\"\"\r\n"
        "\"\",\"\",\"\",\"\",\"\"\r\n"
        "\"汎用メモ欄\\n\\nTips:サイト名は重複できません。\\n\\nTips:ラベルクリックで内容をクリップ"
        "ボードにコピーできます。\\n\\nTips:"
        "身分詐称やなりすましに抵触しないよう、各々サイト様の規約"
        "の範囲内でご使用ください。\"\r\n"
        "1,0,4,\"0123456789\"\r\n"
        "2,4,8,\"01234567890123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\"\r\n"
        "2,0,4,"
        "\"一二三上下大小中東西南北島市町村山谷岡野原川崎沢海池田井部木林森藤松竹梅桜桃本雪月花"
        "花鳥風月星春夏秋冬赤青白黒明昭男夫雄和一樹司志次治二介蔵三孝忠正斗信久秀英人平弘弥也幸之行"
        "吉良義郎亜愛秋明朝綾彩衣江絵恵枝央織香花夏果華姫子沙鈴奈菜音乃紀葉美実由夜代陽里理\"\r\n"
        "2,0,11,\"0123456789\"\r\n"
        "\"1\"\r\n"
        "\"10\"\r\n"
        "\"6\"\r\n"
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(dir.read("init.ini"), cp932Bytes(expected));
    test::expectOwnerOnly(dir.file("init.ini"));
}

// A file that is there but cannot be read gives the defaults for the run,
// with the monthly backup due, and is never replaced: unchanged settings
// are nothing lost, changed ones are.
TEST_F(SettingsTest, FileThatCannotBeOpenedGivesTheDefaultsAndIsNeverReplaced) {
    std::filesystem::create_directory(dir.file("init.ini"));
    const SettingsLoad loaded = Ini_Load(form.state, form.clock);
    EXPECT_EQ(loaded.unreadable, FileFailure::Folder);
    EXPECT_TRUE(form.state.SettingsUnreadable);
    EXPECT_EQ(loaded.filterText, u"");
    EXPECT_EQ(form.state.DicName, u"sample.dic");
    EXPECT_EQ(form.state.BackupMonth, u"") << "no month is known to be backed up";
    EXPECT_EQ(form.state.DirtyMode, 1);
    EXPECT_EQ(form.state.MemoText, DefaultMemoText);
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(rowText(form.state.GenSetup[row]), rowText(defaultGenSetupRow(row))) << row;
    EXPECT_EQ(loaded.diceEntries, (std::vector<Text>{u"1", u"10", u"6"}));

    form.state.BackupMonth = u"202612";  // the backup ran
    IniSaveResult saved = Ini_Save(form.state, loaded);
    EXPECT_TRUE(saved.refused);
    EXPECT_TRUE(saved.alreadyThere) << "the run changed nothing the user sees";
    form.state.MemoText = u"新しいメモ";
    saved = Ini_Save(form.state, loaded);
    EXPECT_TRUE(saved.refused);
    EXPECT_FALSE(saved.alreadyThere);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("init.ini")));
}

TEST_F(SettingsTest, SavedSettingsLoadBackAndSaveToTheSameBytes) {
    AppState& state = form.state;
    state.DicName = u"名前.dic";
    state.BackupMonth = u"202611";
    state.DirtyMode = 0;
    state.MemoText = u"第一段落\\n\\n第二段落, \"続き\"\\nend";
    state.GenSetup[1] = {3, 1, 20, u"xyz"};
    state.GenSetup[2] = {};
    state.GenSetup[3] = defaultGenSetupRow(3);
    state.GenSetup[4] = {0, 4, std::nullopt, u""};
    const WindowSettings window{.filterText = u"a,b, c",
                                .diceEntries = {u"6", u"0", u"-3", u"abc", u"0.5", u"10"}};

    IniSaveResult saved = Ini_Save(state, window);
    EXPECT_EQ(saved.status, TextWriteStatus::Ok);
    EXPECT_FALSE(saved.replacedCharacters);
    std::vector<Text> lines = linesOf(savedText());
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], u"\"a,b, c\"");
    EXPECT_EQ(lines[4], u"\"第一段落\\n\\n第二段落, \"\"続き\"\"\\nend\"");
    EXPECT_EQ(lines[6], u",,,");
    EXPECT_EQ(lines[8], u"0,4,,\"\"");
    // "0", "-3" and "abc" are no dice sizes.
    EXPECT_EQ(std::vector<Text>(lines.begin() + 9, lines.begin() + 12),
              (std::vector<Text>{u"\"6\"", u"\"0.5\"", u"\"10\""}));

    FakeForm next;
    next.state.AppDir = dir.appDir();
    const WindowSettings loaded = Ini_Load(next.state, next.clock);
    EXPECT_EQ(loaded.filterText, u"a,b, c");
    EXPECT_EQ(next.state.DicName, state.DicName);
    EXPECT_EQ(next.state.BackupMonth, state.BackupMonth);
    EXPECT_EQ(next.state.DirtyMode, 0);
    EXPECT_EQ(next.state.MemoText, state.MemoText);
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(rowText(next.state.GenSetup[row]), rowText(state.GenSetup[row])) << row;
    EXPECT_EQ(loaded.diceEntries, (std::vector<Text>{u"6", u"0.5", u"10"}));

    const std::string firstBytes = dir.read("init.ini");
    EXPECT_EQ(Ini_Save(next.state, loaded).status, TextWriteStatus::Ok);
    EXPECT_EQ(dir.read("init.ini"), firstBytes);
}

TEST_F(SettingsTest, EmptyFileReadsNothingAndAppliesNoDefaults) {
    dir.write("init.ini", "");
    const WindowSettings loaded = Ini_Load(form.state, form.clock);
    EXPECT_EQ(loaded.filterText, u"");
    EXPECT_EQ(form.state.DicName, u"");
    EXPECT_EQ(form.state.BackupMonth, u"");
    EXPECT_EQ(form.state.DirtyMode, 0);
    EXPECT_EQ(form.state.MemoText, u"");
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(rowText(form.state.GenSetup[row]), "-|-|-|-");
    EXPECT_TRUE(loaded.diceEntries.empty());
}

// The file is read as items, never re-aligned by lines: every read after
// the missing item is shifted by one.
TEST_F(SettingsTest, LineOneWithoutDirtyModeShiftsEveryLaterRead) {
    dir.write("init.ini",
              "\"my.dic\",\"202611\"\r\n"
              "\"1 filter\"\r\n"
              "\"\",\"\",\"\",\"\",\"\"\r\n"
              "\"\",\"\",\"\",\"\",\"\"\r\n"
              "\"memo\"\r\n"
              "1,0,4,\"ab\"\r\n"
              "2,4,8,\"cd\"\r\n"
              "2,0,4,\"ef\"\r\n"
              "2,0,11,\"gh\"\r\n"
              "\"6\"\r\n"
              "\"10\"\r\n"
              "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
              "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    const WindowSettings loaded = Ini_Load(form.state, form.clock);
    EXPECT_EQ(loaded.filterText, u"");  // the first item of line 3
    EXPECT_EQ(form.state.DicName, u"my.dic");
    EXPECT_EQ(form.state.BackupMonth, u"202611");
    EXPECT_EQ(form.state.DirtyMode, 1);    // "1 filter"
    EXPECT_EQ(form.state.MemoText, u"1");  // line 6, first item
    const char* rows[] = {"0|4|0|2", "4|8|0|2", "0|4|0|2", "0|11|0|6"};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(rowText(form.state.GenSetup[row]), rows[row - 1]);
    EXPECT_EQ(loaded.diceEntries, (std::vector<Text>{u"10"}));
}

TEST_F(SettingsTest, TenDiceEntriesTakeExactlyTheTenCandidateReads) {
    std::vector<Text> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back(numberText(static_cast<long long>(i)));
    ASSERT_EQ(Ini_Save(form.state, {.filterText = u"", .diceEntries = ten}).status,
              TextWriteStatus::Ok);

    // An eleventh dice line, as a hand-edited file might hold, stays unread.
    std::string bytes = dir.read("init.ini");
    std::size_t tail = bytes.find("\"\",\"\",\"\",\"\",\"\",\"\"");
    ASSERT_NE(tail, std::string::npos);
    bytes.insert(tail, "\"11\"\r\n");
    dir.write("init.ini", bytes);

    FakeForm next;
    next.state.AppDir = dir.appDir();
    EXPECT_EQ(Ini_Load(next.state, next.clock).diceEntries, ten);
}

TEST_F(SettingsTest, UnencodableCharactersAreWrittenAsQuestionMarksAndReported) {
    form.state.MemoText = u"a😀b";
    IniSaveResult saved = Ini_Save(form.state, {.filterText = u"café", .diceEntries = {u"6😀"}});
    EXPECT_EQ(saved.status, TextWriteStatus::Ok);
    EXPECT_TRUE(saved.replacedCharacters);
    std::vector<Text> lines = linesOf(savedText());
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], u"\"caf?\"");
    EXPECT_EQ(lines[4], u"\"a?b\"");
    EXPECT_EQ(lines[9], u"\"6?\"");
}

// Two machines of a synced folder close one after the other: the last
// one's settings stand, and a memo the first changed is not lost.
struct TwoClosings {
    const char* name;
    const char16_t* first;   // the memo the first machine closes with
    const char16_t* second;  // the memo the last one closes with
    const char16_t* kept;
};

// clang-format off
const TwoClosings Closings[] = {
    {"SameMemo",       u"m\\nnew", u"m\\nnew", u"m\\nnew"},
    {"OnlyFirstsMemo", u"m\\nnew", u"m",        u"m\\nnew"},
    {"OnlyLastsMemo",  u"m",        u"m\\nlast", u"m\\nlast"},
    {"BothMemos",      u"m\\nnew", u"m\\nlast", u"m\\nlast\\n\\n■他の端末で書かれたメモ\\nm\\nnew"},
    {"LastEmptied",    u"m\\nnew", u"",         u"■他の端末で書かれたメモ\\nm\\nnew"},
};
// clang-format on

void PrintTo(const TwoClosings& c, std::ostream* out) {
    *out << c.name;
}

class TwoClosingsTest : public SettingsTest, public ::testing::WithParamInterface<TwoClosings> {};

TEST_P(TwoClosingsTest, TheLastKeepsTheOtherMachinesMemo) {
    const TwoClosings& c = GetParam();
    form.state.MemoText = u"m";
    form.state.DicName = u"start.dic";
    ASSERT_EQ(Ini_Save(form.state, {}).status, TextWriteStatus::Ok);
    FakeForm first, last;
    for (FakeForm* machine : {&first, &last}) {
        machine->state.AppDir = dir.appDir();
        (void)Ini_Load(machine->state, machine->clock);
    }
    first.state.MemoText = c.first;
    first.state.DicName = u"first.dic";
    ASSERT_EQ(Ini_Save(first.state, {}).status, TextWriteStatus::Ok);
    last.state.MemoText = c.second;
    last.state.DicName = u"last.dic";
    ASSERT_EQ(Ini_Save(last.state, {}).status, TextWriteStatus::Ok);

    FakeForm next;
    next.state.AppDir = dir.appDir();
    (void)Ini_Load(next.state, next.clock);
    EXPECT_EQ(next.state.MemoText, c.kept);
    EXPECT_EQ(next.state.DicName, u"last.dic");

    // A second closing of the same run (the first was refused) finds only
    // its own version: nothing is appended twice.
    ASSERT_EQ(Ini_Save(last.state, {}).status, TextWriteStatus::Ok);
    (void)Ini_Load(next.state, next.clock);
    EXPECT_EQ(next.state.MemoText, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Memos, TwoClosingsTest, ::testing::ValuesIn(Closings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, SaveReportsAFileThatCannotBeWritten) {
    form.state.AppDir = dir.appDir() + u"missing/";
    EXPECT_EQ(Ini_Save(form.state, {}).status, TextWriteStatus::OpenFailed);
}

}  // namespace
}  // namespace tornelle
