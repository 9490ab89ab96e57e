#include "core/item_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace tornelle {
namespace {

using Cells = std::vector<Cell>;
const Cell None;

// Every item the reader gives, until a read fails.
Cells readAll(TextView content) {
    ItemReader reader(content);
    Cells items;
    Cell item;
    while (reader.read(item)) items.push_back(item);
    EXPECT_TRUE(reader.atEnd());
    return items;
}

struct ReadCase {
    const char* name;
    Text content;
    Cells items;
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ItemReading : public testing::TestWithParam<ReadCase> {};

TEST_P(ItemReading, GivesTheItemsInOrder) {
    EXPECT_EQ(readAll(GetParam().content), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemReading,
    testing::Values(
        ReadCase{"Nothing", u"", {}},
        ReadCase{"CommasInsideQuotes", u"\"a,b\",\"c\"\r\n", {u"a,b", u"c"}},
        ReadCase{"EmptyTextVsNeverSet", u"\"\",,5\r\n", {u"", None, u"5"}},
        ReadCase{"ThreeCommas", u",,,\r\n", {None, None, None, None}},
        ReadCase{"FourItemsAcrossTwoLines", u"1,0,4\r\n\"x\"\r\n", {u"1", u"0", u"4", u"x"}},
        ReadCase{"BlankLine", u"\r\n\"a\"\r\n", {None, u"a"}},
        ReadCase{"LoneLf", u"1\n\"b\"\n\n", {u"1", u"b", None}},
        ReadCase{"LoneCrIsOrdinary", u"a\rb,\"c\"\r\r\n", {u"a\rb", u"c\r"}},
        ReadCase{"LastLineWithoutLineEnd", u"\"a\",b", {u"a", u"b"}},
        ReadCase{"CrLfInsideQuotes", u"\"x\r\ny\",z\r\n", {u"x\r\ny", u"z"}},
        ReadCase{"DoubledQuotes", u"\"say \"\"hi\"\"\",\"\"\"\"\r\n", {u"say \"hi\"", u"\""}},
        ReadCase{"TextAfterClosingQuoteKept", u"\"ab\"cd,e\r\n", {u"ab\"cd", u"e"}},
        ReadCase{"QuotesLeftByAnOlderWriter", u"\"say \"hi\"\" \r\n", {u"say \"hi\" "}},
        ReadCase{"UnterminatedQuoteRunsToEnd", u"\"ab,c\r\n", {u"ab,c\r\n"}},
        // Earlier writers did not double the quotes inside a text.
        ReadCase{"OldEvenRunBeforeComma",
                 u"\"s\",\"ab\"\",\"Name\",\"x\"\r\n",
                 {u"s", u"ab\"", u"Name", u"x"}},
        ReadCase{"OldEvenRunBeforeLineEnd",
                 u"\"x\",\"say \"hi\"\"\r\n\"next\"\r\n",
                 {u"x", u"say \"hi\"", u"next"}},
        ReadCase{"OldOddRunIsDoubledQuotes", u"\"a\"b\"\"\",x\r\n", {u"a\"b\"", u"x"}},
        ReadCase{"OldRunOfFour", u"\"q\"w\"\"\"\",z\r\n", {u"q\"w\"\"\"", u"z"}},
        ReadCase{"OldQuoteAlone", u"\"\"\",x\r\n", {u"\"", u"x"}},
        ReadCase{"OldRunAtTheEnd", u"1,\"ab\"\"", {u"1", u"ab\""}},
        ReadCase{
            "OldItemWithoutClosingRunKeepsTheNextLine", u"\"ab\"c\r\n\"d\"\r\n", {u"ab\"c", u"d"}},
        ReadCase{"UnquotedKeptExactly", u"  007, +5 ,-0\t\r\n", {u"007", u"+5 ", u"-0\t"}},
        ReadCase{"BlanksOnlyAreEmpty", u"  ,\t\r\n", {None, None}},
        ReadCase{"BlanksAfterLastLine", u"\"a\"\r\n \t", {u"a"}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ItemReader, ReadPastTheEndKeepsTargets) {
    // One read of four targets from a file that holds two items.
    ItemReader reader(u"\"a\",\"b\"\r\n");
    Cell targets[4] = {u"old0", u"old1", u"old2", None};
    for (Cell& target : targets)
        if (!reader.read(target)) break;
    EXPECT_EQ(targets[0], Cell(u"a"));
    EXPECT_EQ(targets[1], Cell(u"b"));
    EXPECT_EQ(targets[2], Cell(u"old2"));
    EXPECT_EQ(targets[3], None);
    // Later reads fail the same way.
    EXPECT_FALSE(reader.read(targets[2]));
    EXPECT_EQ(targets[2], Cell(u"old2"));
}

TEST(LineWriter, WritesTheProgramsLines) {
    EXPECT_EQ(LineWriter().number(1).number(0).number(4).text(u"0123456789").finish(),
              u"1,0,4,\"0123456789\"\r\n");
    EXPECT_EQ(LineWriter().text(u"").text(u"").text(u"").text(u"").text(u"").finish(),
              u"\"\",\"\",\"\",\"\",\"\"\r\n");
    EXPECT_EQ(LineWriter().empty().empty().cell(None).cell(None).finish(), u",,,\r\n");
    EXPECT_EQ(LineWriter().number(-12).cell(u"a\"b").finish(), u"-12,\"a\"\"b\"\r\n");

    // finishInto appends and starts the next line afresh.
    LineWriter writer;
    Text out;
    writer.text(u"x").finishInto(out);
    writer.number(2).finishInto(out);
    EXPECT_EQ(out, u"\"x\"\r\n2\r\n");
}

TEST(LineWriter, WhatItWritesReadsBackTheSame) {
    // Texts whose doubled quotes stand before a comma or a line end as an
    // earlier writer's would: the program's own lines never take that path.
    const Cells values = {u"a,b",          u"",          None,         u"\"",
                          u"\"\"quoted\"", u" lead",     u"x\r\ny",    u"\\n",
                          u"登録日 ～①",   None,         u"a\",b",     u"\",\"",
                          u"end\"\"",      u"\"\",\"\"", u"q\"\r\n\"", u"\"\"\"\""};
    LineWriter writer;
    for (const Cell& v : values) writer.cell(v);
    Text file = writer.finish();
    writer.text(u"next").finishInto(file);

    Cells expected = values;
    expected.push_back(u"next");
    EXPECT_EQ(readAll(file), expected);
}

}  // namespace
}  // namespace tornelle
