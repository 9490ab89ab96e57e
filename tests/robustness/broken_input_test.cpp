// Broken and odd files, one per fault, each met by a whole start: what the
// program makes of it, and that a save the user changed nothing for gives
// the same start again, with every value the first one read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <tuple>

#include "app/startup.h"
#ifndef _WIN32
#include "child_process.h"
#endif
#include "core/cp932.h"
#include "generators/pattern.h"
#include "records/site_table.h"
#include "support/cp932_bytes.h"
#include "support/fakes.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

const std::filesystem::path Fixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "broken";

std::string fixture(const std::string& name) {
    std::ifstream in(Fixtures / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One start of the program over the folder, with everything it showed.
struct Start {
    std::unique_ptr<FakeForm> form = std::make_unique<FakeForm>();
    const AppState& state() const { return form->state; }
    const std::vector<Text>& messages() const { return form->dialogs.messages; }
    const std::vector<Text>& list() const { return form->list1.items; }
    const Cell& cell(int row, Field field) const {
        return state().SiteData[static_cast<std::size_t>(row)].field[field];
    }
    std::vector<Text> words() const {
        return {state().DicWords.begin(), state().DicWords.begin() + state().DicCount};
    }
    std::vector<Text> addresses() const {
        return {state().AddList.begin(), state().AddList.begin() + state().AddCount};
    }
    std::tuple<std::optional<long long>, std::optional<long long>, std::optional<long long>, Cell>
    genSetup(int row) const {
        const GenSetupRow& g = state().GenSetup[static_cast<std::size_t>(row)];
        return {g.format, g.conversion, g.count, g.characters};
    }
};

Start start(const TempDir& dir) {
    Start s;
    if (Form_Load(s.form->ctx, dir.folderText())) Form_Shown(s.form->ctx);
    return s;
}

// The rows that hold anything: a save may leave out only the others.
std::vector<std::array<Cell, FieldCount>> rowsWithValues(const Start& s) {
    std::vector<std::array<Cell, FieldCount>> rows;
    for (int row = 0; row < s.state().DataCount; ++row) {
        const auto& fields = s.state().SiteData[static_cast<std::size_t>(row)].field;
        if (std::any_of(fields.begin(), fields.end(),
                        [](const Cell& cell) { return !cellText(cell).empty(); }))
            rows.push_back(fields);
    }
    return rows;
}

void expectSameStart(const Start& a, const Start& b) {
    EXPECT_EQ(rowsWithValues(a), rowsWithValues(b));
    EXPECT_EQ(a.state().DataOverflow, b.state().DataOverflow);
    EXPECT_EQ(a.state().DicName, b.state().DicName);
    EXPECT_EQ(a.state().BackupMonth, b.state().BackupMonth);
    EXPECT_EQ(a.state().DirtyMode, b.state().DirtyMode);
    EXPECT_EQ(a.state().MemoText, b.state().MemoText);
    EXPECT_EQ(a.form->text5.value, b.form->text5.value);
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(a.genSetup(row), b.genSetup(row)) << row;
    EXPECT_EQ(a.form->combo1.items, b.form->combo1.items);
    EXPECT_EQ(a.words(), b.words());
    EXPECT_EQ(a.addresses(), b.addresses());
    EXPECT_EQ(a.form->command1[Add].visible, b.form->command1[Add].visible);
}

struct Broken {
    const char* name;
    const char* placedAs;  // under AppDir
    std::function<std::string()> bytes;
    // The file is there but may not be read (mode 000).
    bool unreadable;
    // What the start makes of it.
    std::function<void(const Start&)> expect;
    // What a save leaves in the file, when the program writes it.
    std::function<void(const std::string& original, const std::string& saved)> saved = nullptr;
};

void PrintTo(const Broken& b, std::ostream* out) {
    *out << b.name;
}

std::function<std::string()> file(const char* name) {
    return [name] { return fixture(name); };
}

const Text LoadFailed =
    u"データファイルが開けませんでした。\r\n※初回起動時/データ未登録時にも出ます。";

void sameBytes(const std::string& original, const std::string& saved) {
    EXPECT_TRUE(saved == original)
        << "the save rewrote " << original.size() << " bytes as " << saved.size();
}

const Broken Cases[] = {
    {.name = "UnterminatedQuote",
     .placedAs = "data.dat",
     .bytes = file("unterminated_quote.dat"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.list(), (std::vector<Text>{u"alpha", u"beta"}));
             EXPECT_EQ(s.cell(1, Memo), Cell(u"memo b, never closed\r\n")) << "runs to the end";
         }},
    {.name = "QuoteInsideItem",
     .placedAs = "data.dat",
     .bytes = file("quote_inside_item.dat"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.list(), (std::vector<Text>{u"alpha", u"beta"}));
             EXPECT_EQ(s.cell(0, Memo), Cell(u"He said \"hi\" twice"));
             EXPECT_EQ(s.cell(1, Pass), Cell(u"pass\"word"));
         }},
    {.name = "NulBytes",
     .placedAs = "data.dat",
     .bytes = file("nul_bytes.dat"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.list(), std::vector<Text>{Text(u"al\0pha", 6)});
             EXPECT_EQ(s.cell(0, Memo), Cell(Text(1, u'\0')));
         },
     .saved = sameBytes},
    {.name = "LeadByteAtTheEnd",
     .placedAs = "data.dat",
     .bytes = file("lead_byte_at_end.dat"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             // The lone byte is one more record, whose site is that byte.
             EXPECT_EQ(s.list(), (std::vector<Text>{u"alpha", u"\xDC81"}));
             EXPECT_EQ(s.cell(1, ID), std::nullopt);
         },
     .saved =
         [](const std::string&, const std::string& saved) {
             EXPECT_TRUE(saved.ends_with("\"\x81\",,,,,,,,\r\n"));
         }},
    {.name = "LeadByteBeforeAQuote",
     .placedAs = "data.dat",
     .bytes = file("lead_byte_before_quote.dat"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.list(), std::vector<Text>{cp932Decode("fuzz\xE4\"\xF4\xF4")});
         },
     .saved =
         [](const std::string&, const std::string& saved) {
             EXPECT_TRUE(saved.starts_with("\"fuzz\xE4\"\"\xF4\xF4\","))
                 << "the bytes as they were";
         }},
    {.name = "Utf8WithByteOrderMark",
     .placedAs = "data.dat",
     .bytes = file("utf8_bom.dat"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.list(), (std::vector<Text>{u"サイト", u"二番目"}));
             EXPECT_EQ(s.cell(0, Name), Cell(u"名前"));
         },
     .saved =
         [](const std::string&, const std::string& saved) {
             EXPECT_TRUE(saved.starts_with(cp932(u"\"サイト\",\"id\",\"pw\",\"名前\"")))
                 << "written back in CP932, without the mark";
         }},
    {.name = "Utf8Dictionary",
     .placedAs = "Dic/sample.dic",
     .bytes = [] { return toUtf8(u"//果物\r\nりんご\r\nみかん\r\n"); },
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.words(), (std::vector<Text>{u"りんご", u"みかん"}));
         }},
    {.name = "Utf8AddressList",
     .placedAs = "yubin.dat",
     .bytes =
         [] { return toUtf8(u"\"〒100-0001 東京都千代田区千代田\"\r\n\"〒530-0001 大阪府\"\r\n"); },
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.addresses(), (std::vector<Text>{u"〒100-0001 東京都千代田区千代田",
                                                         u"〒530-0001 大阪府"}));
         }},
    {.name = "Utf8Settings",
     .placedAs = "init.ini",
     .bytes =
         [] { return "\xEF\xBB\xBF" + toUtf8(u"\"sample.dic\",\"202612\",0\r\n\"検索語\"\r\n"); },
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.form->text5.value, u"検索語");
             EXPECT_EQ(s.state().DicName, u"sample.dic");
             EXPECT_EQ(s.state().DirtyMode, 0);
         },
     .saved =
         [](const std::string&, const std::string& saved) {
             EXPECT_TRUE(saved.starts_with(cp932(u"\"sample.dic\",\"202612\",0\r\n\"検索語\"")));
         }},
    {.name = "TenMegabyteLine",
     .placedAs = "data.dat",
     .bytes =
         [] {
             return "\"big\",\"id\",\"pw\",\"nm\",\"\",\"\",\"\",\"\",\"" +
                    cp932(Text(5'000'000, u'記')) + "\"\r\n";
         },
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.list(), std::vector<Text>{u"big"});
             EXPECT_EQ(cellText(s.cell(0, Memo)).size(), 5'000'000u);
         },
     .saved = sameBytes},
    {.name = "TenThousandRecords",
     .placedAs = "data.dat",
     .bytes = [] { return recordLines(numberedSites(10'000)); },
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.state().DataCount, MaxRowsInUse);
             EXPECT_EQ(s.list().back(), u"s501");
             EXPECT_EQ(s.messages().size(), 1u) << "the records beyond the table are reported";
         },
     .saved = sameBytes},
    // The items are a stream: a line of other than nine items shifts the
    // records after it, and a row it leaves without a site is still saved.
    {.name = "LineOfThreeItems",
     .placedAs = "data.dat",
     .bytes = file("three_items.dat"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.list(), (std::vector<Text>{u"alpha", u"", u""}));
             EXPECT_EQ(s.cell(0, Name), Cell(u"beta"));
             EXPECT_EQ(s.cell(1, Pass), Cell(u"memo b"));
             EXPECT_EQ(s.cell(1, Etc), Cell(u"g-id"));
             EXPECT_EQ(s.cell(2, Pass), Cell(u"memo g"));
         },
     .saved =
         [](const std::string&, const std::string& saved) {
             EXPECT_EQ(
                 saved,
                 "\"alpha\",\"a-id\",\"a-pw\",\"beta\",\"b-id\",\"b-pw\",\"b-nm\",\"\",\"\"\r\n"
                 "\"\",\"\",\"memo b\",\"gamma\",\"g-id\",\"g-pw\",\"g-nm\",\"\",\"\"\r\n"
                 "\"\",\"\",\"memo g\",,,,,,\r\n");
         }},
    {.name = "LineOfTwentyItems",
     .placedAs = "data.dat",
     .bytes = file("twenty_items.dat"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.list(), (std::vector<Text>{u"alpha", u"x10", u"x19", u""}));
             EXPECT_EQ(s.cell(2, Etc), Cell(u"b-pw"));
             EXPECT_EQ(s.cell(3, ID), Cell(u"memo b"));
         }},
    // An old Mac's line ends: each CR ends a record, and the save writes
    // the same records with CR LF, not the second one inside the first.
    {.name = "LinesEndingInCr",
     .placedAs = "data.dat",
     .bytes = file("cr_line_ends.dat"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.list(), (std::vector<Text>{u"alpha", u"beta", u"gamma"}));
             EXPECT_EQ(s.cell(0, Memo), Cell(u"memo a"));
             EXPECT_EQ(s.cell(1, Pass), Cell(u"b-pw"));
         },
     .saved =
         [](const std::string& original, const std::string& saved) {
             std::string crLf;
             for (const char c : original)
                 crLf += c == '\r' ? std::string("\r\n") : std::string(1, c);
             EXPECT_EQ(saved, crLf);
         }},
    {.name = "UnreadableRecordFile",
     .placedAs = "data.dat",
     .bytes = [] { return recordLines(numberedSites(10)); },
     .unreadable = true,
     .expect =
         [](const Start& s) {
             // Not taken for a first run: its own message, and no save replaces it.
             ASSERT_EQ(s.messages().size(), 1u);
             EXPECT_TRUE(startsWith(s.messages()[0], u"データファイルを読み込めませんでした。"));
             EXPECT_NE(s.messages()[0].find(u"(読み取りの権限がありません)"), Text::npos);
             EXPECT_EQ(s.state().DataCount, 0);
         },
     .saved = sameBytes},
    {.name = "LettersForNumbers",
     .placedAs = "init.ini",
     .bytes = file("letters_for_numbers.ini"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             using Row = decltype(s.genSetup(1));
             EXPECT_EQ(s.state().DirtyMode, 0);
             EXPECT_EQ(s.genSetup(1), (Row{0, 0, 0, u"0123456789"}));
             EXPECT_EQ(s.genSetup(2), (Row{2, 4, 8, u"ABC"})) << "the number a text starts with";
             EXPECT_EQ(s.genSetup(3),
                       (Row{std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
             EXPECT_EQ(s.genSetup(4), (Row{0, 0, 0, u"x"}));
             EXPECT_EQ(s.form->combo1.items, std::vector<Text>{u"10"});
             EXPECT_EQ(s.state().BackupMonth, u"202612") << "\"2026ab\" is not this month";
             EXPECT_EQ(s.form->dirty.img, 10);
         }},
    {.name = "CodesOutsideTheLists",
     .placedAs = "init.ini",
     .bytes = file("codes_outside_lists.ini"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             using Row = decltype(s.genSetup(1));
             EXPECT_EQ(s.state().DirtyMode, 7);
             EXPECT_EQ(s.genSetup(1), (Row{9, -3, 99999, u"0123456789"}));
             EXPECT_EQ(s.genSetup(2), (Row{2, 7, 1'000'000'000'000, u"AB"}));
             EXPECT_EQ(s.genSetup(3), (Row{2, 0, 20, u"漢字"}));
             EXPECT_EQ(s.genSetup(4), (Row{5, 4, -5, u"x"}));
             EXPECT_EQ(s.form->combo1.items, (std::vector<Text>{u"1e3", u"007"}));
             // Every generate button still gives a text at once.
             ReplayRandom random;
             EXPECT_EQ(Make_Word(s.state(), random, 1), u"") << "a format outside the list";
             EXPECT_EQ(Make_Word(s.state(), random, 2), Text(MaxRandomCharacters, u'A'));
             EXPECT_EQ(codePointCount(Make_Word(s.state(), random, 3)), 20u);
         }},
    {.name = "UnreadableSettings",
     .placedAs = "init.ini",
     .bytes = [] { return fixture("codes_outside_lists.ini"); },
     .unreadable = true,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.state().DicName, u"sample.dic") << "the first-run defaults";
             EXPECT_EQ(s.form->combo1.items, (std::vector<Text>{u"1", u"10", u"6"}));
             // Named with its reason, not taken for a first run.
             ASSERT_EQ(s.messages().size(), 2u);
             EXPECT_TRUE(startsWith(s.messages()[0], u"設定ファイルを読み込めませんでした。"));
             EXPECT_TRUE(
                 s.messages()[0].ends_with(u"init.ini\r\n(読み取りの権限がありません)\r\n"
                                           u"中身を守るため、今回はこのファイルに保存しません。"
                                           u"メモ欄と設定は初期値で表示します。"));
             EXPECT_EQ(s.messages()[1], LoadFailed);
             EXPECT_EQ(s.state().BackupMonth, u"202612") << "the monthly backup ran";
         },
     .saved = sameBytes},
    {.name = "SevenThousandAndFiveWords",
     .placedAs = "Dic/sample.dic",
     .bytes =
         [] {
             std::string words;
             for (int i = 1; i <= 7005; ++i) words += "w" + std::to_string(i) + "\r\n";
             return words;
         },
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.state().DicCount, MaxDicWords);
             EXPECT_EQ(s.words().back(), u"w7000");
         }},
    {.name = "OnlyHeadingLines",
     .placedAs = "Dic/sample.dic",
     .bytes = file("only_comments.dic"),
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.state().DicCount, 0);
             EXPECT_EQ(s.state().DicName, u"sample.dic");
         }},
    {.name = "UnreadableDictionary",
     .placedAs = "Dic/sample.dic",
     .bytes = file("only_comments.dic"),
     .unreadable = true,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.state().DicCount, 0);
             EXPECT_EQ(s.state().DicName, u"sample.dic") << "not replaced by the sample";
         }},
    {.name = "ThreeHundredFiftyAddresses",
     .placedAs = "yubin.dat",
     .bytes =
         [] {
             std::string items;
             for (int i = 1; i <= 350; ++i)
                 items += cp932(u"\"住所" + fromUtf8(std::to_string(i)) + u"\"") +
                          (i % 5 == 0 ? "\r\n" : ",");
             return items;
         },
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.state().AddCount, MaxAddLines);
             EXPECT_EQ(s.addresses().back(), u"住所301");
             EXPECT_TRUE(s.form->command1[Add].visible);
         }},
    {.name = "AddressListIsAFolder",
     .placedAs = "yubin.dat",
     .bytes = nullptr,
     .unreadable = false,
     .expect =
         [](const Start& s) {
             EXPECT_EQ(s.state().AddCount, 0);
             EXPECT_FALSE(s.form->command1[Add].visible);
             EXPECT_FALSE(s.form->command1[Num].visible);
         }},
    {.name = "UnreadableAddressList",
     .placedAs = "yubin.dat",
     .bytes = [] { return fixture("only_comments.dic"); },
     .unreadable = true,
     .expect =
         [](const Start& s) {
             EXPECT_FALSE(s.form->command1[Add].visible);
             EXPECT_FALSE(s.form->command1[Num].visible);
         }},
};

class BrokenInput : public testing::TestWithParam<Broken> {
  protected:
    TempDir dir;
};

// The first start, what it made of the file, a save at closing as after
// moving a site up and back down, and the start after it.
void startSaveAndStartAgain(const Broken& broken, const TempDir& dir, const std::string& original) {
    Start first = start(dir);
    broken.expect(first);
    first.form->state.OrderChanged = true;
    Form_Unload(first.form->ctx);

    Start second = start(dir);
    expectSameStart(first, second);

    const std::filesystem::path placed = dir.file(broken.placedAs);
    if (broken.unreadable) std::filesystem::permissions(placed, std::filesystem::perms::owner_read);
    if (broken.saved) broken.saved(original, dir.read(broken.placedAs));
    if (std::filesystem::is_regular_file(placed) && std::string(broken.placedAs) != "data.dat" &&
        std::string(broken.placedAs) != "init.ini") {
        EXPECT_EQ(dir.read(broken.placedAs), original) << "never written";
    }
}

TEST_P(BrokenInput, IsReadWholeAndSurvivesTheNextSave) {
    const Broken& broken = GetParam();
    const std::filesystem::path placed = dir.file(broken.placedAs);
    std::string original;
    if (broken.bytes) {
        original = broken.bytes();
        dir.write(broken.placedAs, original);
    } else {
        std::filesystem::create_directories(placed);
    }
    if (!broken.unreadable) {
        startSaveAndStartAgain(broken, dir, original);
        return;
    }
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: an unreadable file is made with modes and another user";
#else
    std::filesystem::permissions(placed, std::filesystem::perms::none);
    handOver(dir.path());
    runInChild([&] {
        dropToUnprivilegedUser(dir.path());
        startSaveAndStartAgain(broken, dir, original);
    });
#endif
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenInput, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Broken>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tornelle::test
