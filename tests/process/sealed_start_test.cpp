// The real program on a folder whose records are sealed: the passphrase box
// comes before the window, a wrong passphrase is told and asked again,
// キャンセル ends the program with nothing written, and the right one opens
// the records, which stay sealed when it closes.
#include <gtest/gtest.h>

#include "core/sealed_file.h"
#include "program_folder.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

constexpr char Passphrase[] = "right one, quite long 42";

// The three numbered sites sealed into data.enc, with small limits (the
// program takes them from the header), and no data.dat.
std::unique_ptr<SealKey> sealFolder(ProgramFolder& folder) {
    KeyDerivation derivation = newKeyDerivation();
    derivation.opslimit = 1;
    derivation.memlimit = 8 * 1024;
    auto key = SealKey::derive(Passphrase, derivation);
    EXPECT_TRUE(key);
    if (!key) return key;
    folder.dir.write("data.enc", key->seal(folder.data()));
    fs::remove(folder.dir.file("data.dat"));
    return key;
}

TEST(SealedStart, AWrongPassphraseIsToldAndCancelEndsWithNothingWritten) {
    ProgramFolder folder;
    const auto key = sealFolder(folder);
    ASSERT_TRUE(key);
    const std::string sealed = folder.dir.read("data.enc");
    ProgramProcess program(DrivenFile, folder.dir.path(), "tornelle_driven");
    program.send("typein not it");
    ASSERT_TRUE(program.waitFor("passphrase"));
    EXPECT_EQ(program.waitFor("box "), "パスフレーズが違うか、ファイルが壊れています。");
    ASSERT_TRUE(program.waitFor("dialog PassphraseBox"));
    program.send("cancel");
    EXPECT_TRUE(exitedWith(program.wait(), 0));
    for (const std::string& line : program.seen()) EXPECT_NE(line, "shown");
    EXPECT_EQ(folder.dir.read("data.enc"), sealed);
    EXPECT_FALSE(folder.dir.exists("init.ini"));
    EXPECT_FALSE(folder.dir.exists("memo.enc"));
    EXPECT_FALSE(folder.dir.exists("data.dat"));
}

TEST(SealedStart, TheRightPassphraseOpensTheRecordsAndTheyStaySealed) {
    ProgramFolder folder;
    const auto key = sealFolder(folder);
    ASSERT_TRUE(key);
    ProgramProcess program(DrivenFile, folder.dir.path(), "tornelle_driven");
    program.send(std::string("typein ") + Passphrase);
    ASSERT_TRUE(program.waitFor("passphrase"));
    ASSERT_TRUE(program.waitFor("shown"));
    program.send("memo the memo's own words");
    program.send("sites");
    EXPECT_EQ(program.waitFor("sites "), "site1|site2|site3");
    program.send("close");
    EXPECT_TRUE(exitedWith(program.wait(), 0));

    std::string memo;
    ASSERT_EQ(key->open(folder.dir.read("memo.enc"), memo), UnsealFailure::None);
    EXPECT_EQ(memo, "the memo's own words");
    EXPECT_FALSE(folder.dir.exists("data.dat"));
    for (const auto& [name, entry] : folderSnapshot(folder.dir.path())) {
        if (!fs::is_regular_file(folder.dir.file(name))) continue;
        const std::string bytes = folder.dir.read(name);
        EXPECT_EQ(bytes.find("pw-site"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("memo's own"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace tornelle::test
