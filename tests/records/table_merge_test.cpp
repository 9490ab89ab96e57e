#include "records/table_merge.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "records/outside_merge.h"
#include "support/temp_dir.h"
#include "support/u8.h"

namespace tornelle::test {
namespace {

// A record written "site:id" (the last colon parts them): the site and its
// ID, the other fields empty.
SiteRecord record(const std::string& text) {
    SiteRecord r;
    const std::size_t colon = text.rfind(':');
    r.field[Site] = fromUtf8(text.substr(0, colon));
    r.field[ID] = fromUtf8(colon == std::string::npos ? "" : text.substr(colon + 1));
    for (int f = Pass; f < FieldCount; ++f) r.field[static_cast<std::size_t>(f)] = Text();
    return r;
}

RecordTable table(const std::vector<std::string>& records) {
    RecordTable t;
    for (const std::string& text : records) t.push_back(record(text));
    return t;
}

std::vector<std::string> written(const RecordTable& t) {
    std::vector<std::string> out;
    for (const SiteRecord& r : t)
        out.push_back(u8(cellText(r.field[Site])) + ":" + u8(cellText(r.field[ID])));
    return out;
}

struct MergeCase {
    const char* name;
    std::vector<std::string> base, ours, theirs, merged;
    std::vector<std::string> bothChanged;
};
void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << c.name;
}

// The other side's record of a site both changed, as the merge names it.
std::string other(const std::string& site, const std::string& id, const std::string& n = "") {
    return site + " (他の端末 2026/12/31 17:02" + (n.empty() ? "" : " " + n) + "):" + id;
}

// clang-format off
const MergeCase Cases[] = {
    {"NothingChanged",            {"a:1", "b:1"}, {"a:1", "b:1"}, {"a:1", "b:1"}, {"a:1", "b:1"}, {}},
    {"OursChanged",               {"a:1", "b:1"}, {"a:2", "b:1"}, {"a:1", "b:1"}, {"a:2", "b:1"}, {}},
    {"TheirsChanged",             {"a:1", "b:1"}, {"a:1", "b:1"}, {"a:1", "b:2"}, {"a:1", "b:2"}, {}},
    {"EachChangedAnother",        {"a:1", "b:1"}, {"a:2", "b:1"}, {"a:1", "b:2"}, {"a:2", "b:2"}, {}},
    {"OursAdded",                 {"a:1"}, {"x:1", "a:1"}, {"a:1", "b:1"}, {"x:1", "a:1", "b:1"}, {}},
    {"TheirsAddedAfterASite",     {"a:1", "b:1"}, {"c:1", "a:1", "b:1"}, {"a:1", "x:1", "b:1"},
                                  {"c:1", "a:1", "x:1", "b:1"}, {}},
    {"TheirsAddedAtTheirTop",     {"a:1", "b:1"}, {"a:1", "b:2"}, {"x:1", "y:1", "a:1", "b:1"},
                                  {"x:1", "y:1", "a:1", "b:2"}, {}},
    {"TheirsAddedInTheirOrder",   {"a:1", "b:1"}, {"b:1", "a:1", "c:1"}, {"a:1", "x:1", "y:1", "b:1", "z:1"},
                                  {"b:1", "z:1", "a:1", "x:1", "y:1", "c:1"}, {}},
    {"OursRemovedTheirsKept",     {"a:1", "b:1"}, {"b:1", "c:1"}, {"a:1", "b:1", "d:1"}, {"b:1", "d:1", "c:1"}, {}},
    {"TheirsRemovedOursKept",     {"a:1", "b:1"}, {"c:1", "a:1", "b:1"}, {"b:1"}, {"c:1", "b:1"}, {}},
    {"BothRemoved",               {"a:1", "b:1"}, {"b:1", "c:1"}, {"b:1", "d:1"}, {"b:1", "d:1", "c:1"}, {}},
    {"OursRemovedTheirsChanged",  {"a:1", "b:1"}, {"b:1", "c:1"}, {"a:2", "b:1"}, {"a:2", "b:1", "c:1"}, {}},
    {"TheirsRemovedOursChanged",  {"a:1", "b:1"}, {"a:2", "b:1", "c:1"}, {"b:1"}, {"a:2", "b:1", "c:1"}, {}},
    {"BothChangedAlike",          {"a:1", "b:1"}, {"a:2", "b:1", "c:1"}, {"a:2", "b:1"}, {"a:2", "b:1", "c:1"}, {}},
    {"BothChangedDifferently",    {"a:1", "b:1"}, {"a:2", "b:1", "c:1"}, {"a:3", "x:1", "b:1"},
                                  {"a:2", other("a", "3"), "x:1", "b:1", "c:1"}, {"a"}},
    {"BothAddedDifferently",      {"a:1"}, {"x:1", "a:1"}, {"a:1", "x:2"}, {"x:1", other("x", "2"), "a:1"}, {"x"}},
    {"BothAddedAlike",            {"a:1"}, {"x:1", "a:1"}, {"a:1", "x:1"}, {"x:1", "a:1"}, {}},
    {"ConflictNameTaken",         {"a:1", "b:1"}, {"a:2", "b:1"}, {other("a", "9"), "a:3", "b:1"},
                                  {other("a", "9"), "a:2", other("a", "3", "2"), "b:1"}, {"a"}},
    {"OursReorderedTheirsChanged",{"a:1", "b:1", "c:1"}, {"c:1", "b:1", "a:1"}, {"a:1", "b:2", "c:1", "d:1"},
                                  {"c:1", "d:1", "b:2", "a:1"}, {}},
    // One side as it was: the other side whole, its order included.
    {"OnlyTheirOrderChanged",     {"a:1", "b:1"}, {"a:1", "b:1"}, {"b:1", "a:1"}, {"b:1", "a:1"}, {}},
    {"OnlyOurOrderChanged",       {"a:1", "b:1"}, {"b:1", "a:1"}, {"a:1", "b:1"}, {"b:1", "a:1"}, {}},
    // No base: the two-way merge of an engine's conflict file.
    {"TwoWay",                    {}, {"a:1", "b:1"}, {"b:2", "c:1", "a:1"}, {"a:1", "b:1", other("b", "2"), "c:1"}, {"b"}},
    {"TwoWayIntoNothing",         {}, {}, {"a:1"}, {"a:1"}, {}},
    // A site named twice (a hand edit) pairs by its place among its name.
    {"SiteNamedTwice",            {"d:1", "d:2"}, {"d:1", "d:3"}, {"d:9", "d:2"}, {"d:9", "d:3"}, {}},
};
// clang-format on

class TableMergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(TableMergeTest, KeepsEverySideChange) {
    const MergeCase& c = GetParam();
    const TableMerge merged =
        mergeTables(table(c.base), table(c.ours), table(c.theirs), u"2026/12/31 17:02");
    EXPECT_EQ(written(merged.table), c.merged);
    std::vector<Text> bothChanged;
    for (const std::string& site : c.bothChanged) bothChanged.push_back(fromUtf8(site));
    EXPECT_EQ(merged.bothChanged, bothChanged);
}

INSTANTIATE_TEST_SUITE_P(Rules, TableMergeTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A record differs from another in any of its fields, and a field that
// holds no value differs from one holding the empty text.
TEST(TableMerge, EveryFieldTellsRecordsApart) {
    const RecordTable base = table({"a:1"});
    for (int f = Pass; f < FieldCount; ++f) {
        for (const Cell& value : {Cell(u"x"), Cell()}) {
            RecordTable theirs = base;
            theirs[0].field[static_cast<std::size_t>(f)] = value;
            RecordTable ours = base;
            ours[0].field[ID] = u"2";
            const TableMerge merged = mergeTables(base, ours, theirs, u"T");
            ASSERT_EQ(merged.table.size(), 2u) << f;
            EXPECT_EQ(merged.table[1].field[static_cast<std::size_t>(f)], value);
            EXPECT_EQ(merged.table[1].field[ID], Cell(u"1"));
        }
    }
}

// The other machine's version as text: merged only when it is a record file.
struct OutsideText {
    const char* name;
    std::u16string text;
    std::optional<std::vector<std::string>> records;
};

// clang-format off
const OutsideText OutsideTexts[] = {
    {"Empty",          u"", std::vector<std::string>{}},
    {"Lines",          u"\"a\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\"b\",\"2\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n",
                       std::vector<std::string>{"a:1", "b:2"}},
    {"LoneLineFeeds",  u"\"a\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n", std::vector<std::string>{"a:1"}},
    {"NoFinalLineEnd", u"\"a\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"", std::vector<std::string>{"a:1"}},
    {"CellsWithoutValue", u"\"a\",,,,,,,,\r\n", std::vector<std::string>{"a:"}},
    {"EightItems",     u"\"a\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n", std::nullopt},
    {"TenItems",       u"\"a\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n", std::nullopt},
    {"CutShort",       u"\"a\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\"b\",\"2\",\"\"", std::nullopt},
    {"Zeros",          std::u16string(u"\"a\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n") + std::u16string(8, u'\0'), std::nullopt},
    {"PlainText",      u"meeting at ten\r\nbring the notes\r\n", std::nullopt},
};
// clang-format on

TEST(RecordsOfOutsideText, TakesOnlyRecordFiles) {
    for (const OutsideText& c : OutsideTexts) {
        SCOPED_TRACE(c.name);
        const std::optional<RecordTable> records = recordsOfOutsideText(c.text);
        ASSERT_EQ(records.has_value(), c.records.has_value());
        if (records) {
            EXPECT_EQ(written(*records), *c.records);
        }
    }
}

// Another machine's version saved by an editor as UTF-8 (with or without a
// byte order mark) reads as the same records as one in CP932.
TEST(RecordsOfOutsideBytes, ReadsUtf8AsAStartDoes) {
    const std::u16string text = u"\"楽天市場\",\"id〜1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    std::string cp932;
    ASSERT_TRUE(cp932Encode(text, cp932));
    const std::string utf8 = toUtf8(text);
    const TempDir dir;
    for (const std::string& bytes : {cp932, utf8, "\xEF\xBB\xBF" + utf8}) {
        const std::optional<RecordTable> records =
            recordsOfOutsideBytes(dir.appDir() + u"data.dat", bytes);
        ASSERT_TRUE(records);
        ASSERT_EQ(records->size(), 1u);
        EXPECT_EQ(cellText(records->front().field[Site]), u"楽天市場");
    }
}

}  // namespace
}  // namespace tornelle::test
