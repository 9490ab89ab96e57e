#include "generators/dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dic_load.h"
#include "support/fakes.h"
#include "support/owner_only.h"
#include "support/temp_dir.h"
#include "support/u8.h"

namespace tornelle {
namespace {

namespace fs = std::filesystem;

const Text MissingMessage(const Text& name) {
    return u"辞書ファイル[" + name + u"]のオープンに失敗しました。sample.dicに設定します。";
}

std::string sampleBytes() {
    std::string s;
    for (TextView line : SampleDictionaryLines) s += toUtf8(line) + "\r\n";
    return s;
}

std::string wordLines(const std::string& stem, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += stem + std::to_string(i) + "\r\n";
    return s;
}

TEST_F(DicLoad, FirstStartWritesAndLoadsTheSample) {
    showFolder();

    EXPECT_EQ(load(u"sample.dic"), u"sample.dic");

    EXPECT_TRUE(form.dialogs.messages.empty());
    EXPECT_EQ(dir.read("Dic/sample.dic"), sampleBytes());
    test::expectOwnerOnly(dir.file("Dic/sample.dic"));
    EXPECT_EQ(form.file1.names, std::vector<Text>{u"sample.dic"});
    ASSERT_EQ(form.state.DicCount, 78);
    EXPECT_EQ(form.state.DicWords[0], u"MSDOS");
    EXPECT_EQ(form.state.DicWords[29], u"Red");
    EXPECT_EQ(form.state.DicWords[77], u"Dragon");
    EXPECT_EQ(form.state.DicName, u"sample.dic");
}

TEST_F(DicLoad, MissingDictionaryFallsBackWithOneMessage) {
    dir.write("Dic/sample.dic", sampleBytes());
    showFolder();

    EXPECT_EQ(load(u"mine.dic"), u"sample.dic");

    EXPECT_EQ(form.dialogs.messages, std::vector<Text>{MissingMessage(u"mine.dic")});
    EXPECT_EQ(form.state.DicCount, 78);
    EXPECT_EQ(form.state.DicName, u"sample.dic");
    EXPECT_EQ(form.file1.refreshes, 0);
}

TEST_F(DicLoad, SampleWrittenBesideOtherFilesIsNotListedYet) {
    dir.write("Dic/other.dic", "x\r\n");
    showFolder();

    load(u"Sample.dic");  // case counts: not the sample's name

    EXPECT_EQ(form.dialogs.messages, std::vector<Text>{MissingMessage(u"Sample.dic")});
    EXPECT_EQ(dir.read("Dic/sample.dic"), sampleBytes());
    EXPECT_EQ(form.state.DicCount, 78);
    EXPECT_EQ(form.file1.names, std::vector<Text>{u"other.dic"});
}

TEST_F(DicLoad, SampleThatCannotBeWrittenLoadsNothing) {
    fs::remove(dir.file("Dic"));

    EXPECT_EQ(load(u"gone.dic"), u"sample.dic");

    EXPECT_EQ(form.dialogs.messages.size(), 1u);
    EXPECT_EQ(form.state.DicCount, 0);
    EXPECT_EQ(form.state.DicName, u"sample.dic");
}

TEST_F(DicLoad, KeepsTheFirst7000Words) {
    dir.write("Dic/big.dic", wordLines("w", 7005));

    load(u"big.dic");

    ASSERT_EQ(form.state.DicCount, 7000);
    EXPECT_EQ(form.state.DicWords[6999], u"w6999");
    EXPECT_EQ(form.state.DicWords[7000], u"");
}

TEST_F(DicLoad, LinesAsWordsWhateverTheLineEnds) {
    dir.write("Dic/mixed.dic", "a\n/\r\n //x\n//\r\n\r\n\n \x94\x4c \r\nlast");

    load(u"mixed.dic");

    EXPECT_EQ(words(), (std::vector<Text>{u"a", u"/", u" //x", u" 猫 ", u"last"}));
}

// A lead byte cut off by the line end stays one reserved unit of its word
// and never takes the CR or LF for its second byte.
TEST_F(DicLoad, LeadByteAtALineEndStaysInItsWord) {
    dir.write("Dic/cut.dic", "\x81\r\nA\x81\n\x82\xa0");

    load(u"cut.dic");

    EXPECT_EQ(words(), (std::vector<Text>{Text(1, char16_t(0xDC81)),
                                          u"A" + Text(1, char16_t(0xDC81)), u"あ"}));
}

TEST_F(DicLoad, OnlyHeadingsAndBlankLinesLoadNoWords) {
    dir.write("Dic/empty.dic", "//one\r\n\r\n//two\r\n");

    load(u"empty.dic");

    EXPECT_EQ(form.state.DicCount, 0);
    EXPECT_EQ(form.state.DicName, u"empty.dic");
    EXPECT_FALSE(dir.exists("Dic/sample.dic"));
    EXPECT_TRUE(form.dialogs.messages.empty());
}

TEST_F(DicLoad, ShorterDictionaryLeavesHigherSlots) {
    dir.write("Dic/fifty.dic", wordLines("f", 50));
    dir.write("Dic/ten.dic", wordLines("t", 10));
    load(u"fifty.dic");

    load(u"ten.dic");

    EXPECT_EQ(form.state.DicCount, 10);
    EXPECT_EQ(form.state.DicWords[9], u"t9");
    EXPECT_EQ(form.state.DicWords[10], u"f10");
    EXPECT_EQ(form.state.DicWords[49], u"f49");
}

// Names that are not a plain file of Dic (or a folder there) fail like an
// unreadable file: nothing read, no fallback, no message.
TEST_F(DicLoad, NamesOutsideTheFolderFailWithoutFallback) {
    dir.write("secret.dic", "secret\r\n");
    dir.write("Dic/sub/inner.dic", "inner\r\n");
    dir.write("Dic/sample.dic", sampleBytes());
    load(u"sample.dic");
    ASSERT_EQ(form.state.DicCount, 78);

    for (Text name : {Text(u"../secret.dic"), Text(u"..\\secret.dic"), Text(u"sub/inner.dic"),
                      Text(u"sub\\inner.dic"), Text(u".."), Text(u"."), Text(u"sub"), Text(u""),
                      Text(u"../nothing.dic"), Text(u"sample.dic\0x", 12)}) {
        EXPECT_EQ(load(name), name);
        EXPECT_EQ(form.state.DicCount, 0) << toUtf8(name);
        EXPECT_EQ(form.state.DicName, name);
    }
    EXPECT_TRUE(form.dialogs.messages.empty());
}

TEST_F(DicLoad, DotsInsideANameAreAPlainFile) {
    for (const char* name : {"my..dic", "..hidden.dic", "end..", ".dic"}) {
        dir.write(std::string("Dic/") + name, "Word\r\n");
        EXPECT_EQ(load(fromUtf8(name)), fromUtf8(name));
        EXPECT_EQ(words(), std::vector<Text>{u"Word"}) << name;
    }
    EXPECT_TRUE(form.dialogs.messages.empty());
}

TEST_F(DicLoad, SetSaysSoWhenTheFileCouldNotBeRead) {
    // A listed name that the loader refuses, and a file that became a folder.
#ifndef _WIN32  // Windows' names cannot hold a backslash
    dir.write("Dic/back\\slash.dic", "Word\r\n");
#endif
    dir.write("Dic/gone.dic", "Word\r\n");
    showFolder();
    fs::remove(dir.file("Dic/gone.dic"));
    fs::create_directory(dir.file("Dic/gone.dic"));
    ASSERT_GE(form.file1.count(), 1);
    for (int i = 0; i < form.file1.count(); ++i) {
        form.dialogs.messages.clear();
        form.file1.select(i);
        Dic_Set(form.ctx);
        const Text name = form.file1.text(i);
        EXPECT_EQ(form.dialogs.messages,
                  std::vector<Text>{u"辞書[" + name + u"]を読み込めませんでした。"});
        EXPECT_EQ(form.state.DicCount, 0);
        EXPECT_EQ(form.state.DicName, name);
    }
}

TEST_F(DicLoad, SetLoadsTheSelectedFileAndConfirms) {
    dir.write("Dic/a.dic", "Alpha\r\n");
    dir.write("Dic/b.dic", "Bravo\r\nCharlie\r\n");
    showFolder();

    Dic_Set(form.ctx);  // nothing selected
    EXPECT_TRUE(form.dialogs.messages.empty());
    EXPECT_EQ(form.state.DicCount, 0);

    form.file1.select(1);
    Dic_Set(form.ctx);
    EXPECT_EQ(form.state.DicCount, 2);
    EXPECT_EQ(form.dialogs.messages, std::vector<Text>{u"辞書[b.dic]をセットしました。"});

    fs::remove(dir.file("Dic/a.dic"));
    form.file1.select(0);
    form.dialogs.messages.clear();
    Dic_Set(form.ctx);
    EXPECT_EQ(form.dialogs.messages,
              (std::vector<Text>{MissingMessage(u"a.dic"), u"辞書[sample.dic]をセットしました。"}));
    EXPECT_EQ(form.state.DicName, u"sample.dic");
}

}  // namespace
}  // namespace tornelle
