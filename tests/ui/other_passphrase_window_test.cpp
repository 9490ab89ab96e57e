// Files sealed under another passphrase than this run's, through the real
// window: the other machine of a synced folder changed the passphrase, or a
// change of it was cut short and left memo.enc under the old one. Their
// passphrase is asked for and they are read; nothing is lost when it is not
// given, nor when the other machine's memo.enc comes at a closing. After each, no file of the
// folder holds a password or the memo in the clear.
#include <algorithm>
#include <filesystem>

#include "sealed_folder.h"
#include "window_waits.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

const std::string AnotherPassphrase = "別のパスフレーズで暗号化されています";
const std::string PassphraseTaken = "他の端末でパスフレーズが変更されていました";
// The site the other machine added before it sealed its version.
const Text TheirSite = u"\"theirs\",\"t\",\"new-secret-4\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

// The bytes sealed under the passphrase with a salt of their own, as a
// newly set passphrase seals them.
std::string sealedUnder(const std::string& passphrase, const std::string& plain) {
    const auto key = SealKey::derive(passphrase, newKeyDerivation());
    EXPECT_TRUE(key);
    return key ? key->seal(plain) : std::string();
}

bool opensWith(const std::string& sealed, const std::string& passphrase) {
    KeyDerivation derivation;
    if (readKeyDerivation(sealed, derivation) != UnsealFailure::None) return false;
    const auto key = SealKey::derive(passphrase, derivation);
    std::string plain;
    return key && key->open(sealed, plain) == UnsealFailure::None;
}

bool holds(const std::string& bytes, const std::string& part) {
    return bytes.find(part) != std::string::npos;
}

// As a sync engine puts a file: renamed into place.
void arrive(const TempDir& dir, const std::string& name, const std::string& bytes) {
    dir.write(".sync-tmp", bytes);
    fs::rename(dir.file(".sync-tmp"), dir.file(name));
}

// A sealed folder, then the other machine's version of it (with a site
// of its own) sealed under its new passphrase arrives as `name`; the boxes
// that follow get these passphrases. Gives that version's bytes.
std::string theirVersionArrives(StartedForm& s, const std::string& name,
                                const std::deque<std::string>& passphrases) {
    startSealed(s);
    const std::string locked = sealedUnder(Other, cp932(Records + TheirSite));
    s.dialogs.messages.clear();
    s.dialogs.passphrasePrompts.clear();
    s.dialogs.passphrases = passphrases;
    arrive(s.dir, name, locked);
    return locked;
}

// The bytes of each copy this program kept beside data.enc.
std::vector<std::string> keptCopies(const TempDir& dir) {
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("data.enc.conflict-"))
            copies.push_back(dir.read(entry.path().filename().string()));
    return copies;
}

std::size_t timesSaid(const StartedForm& s, const std::string& part) {
    return static_cast<std::size_t>(
        std::count_if(s.dialogs.messages.begin(), s.dialogs.messages.end(),
                      [&](const Text& message) { return holds(toUtf8(message), part); }));
}

// Every box asked for the passphrase of that file, saying why.
void expectAskedFor(const StartedForm& s, const std::string& name, std::size_t times) {
    ASSERT_EQ(s.dialogs.passphrasePrompts.size(), times);
    for (const Text& prompt : s.dialogs.passphrasePrompts) {
        EXPECT_TRUE(holds(toUtf8(prompt), AnotherPassphrase)) << toUtf8(prompt);
        EXPECT_TRUE(holds(toUtf8(prompt), toUtf8(s.dir.shown(fromUtf8(name))))) << toUtf8(prompt);
    }
}

enum class Found { AtASave, ByTheWatch };

TEST(OtherPassphraseWindow, TheOtherMachinesDataFileUnderItsNewPassphraseIsAskedForOnce) {
    // clang-format off
    const struct { const char* name; Found found; std::deque<std::string> passphrases; bool merged; } cases[] = {
        {"at a save",                   Found::AtASave,    {Other},          true},
        {"at a save, wrong then right", Found::AtASave,    {"wrong", Other}, true},
        {"at a save, cancelled",        Found::AtASave,    {},               false},
        {"by the watch",                Found::ByTheWatch, {Other},          true},
        {"by the watch, cancelled",     Found::ByTheWatch, {},               false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedForm s;
        const std::string locked = theirVersionArrives(s, "data.enc", c.passphrases);
        if (c.found == Found::ByTheWatch) {
            ASSERT_TRUE(waitUntil([&] { return !s.dialogs.passphrasePrompts.empty(); }));
            EXPECT_EQ(s.entries().contains(u"theirs"_qs), c.merged);
        }
        s.type(Site, u"mine");
        s.press("regist");

        const std::size_t asked = std::max<std::size_t>(1, c.passphrases.size());
        expectAskedFor(s, "data.enc", asked);
        EXPECT_EQ(timesSaid(s, WrongMessage), c.passphrases.size() - (c.merged ? 1 : 0));
        const std::string now = s.dir.read("data.enc");
        const std::string key = c.merged ? Other : Strong;
        EXPECT_TRUE(opensWith(now, key));
        EXPECT_NE(opensWith(now, Strong), opensWith(now, Other));
        const std::string plain = opened(now, key);
        EXPECT_TRUE(holds(plain, cp932(Records))) << plain;
        EXPECT_TRUE(holds(plain, "\"mine\"")) << plain;
        EXPECT_EQ(holds(plain, cp932(TheirSite)), c.merged) << plain;
        EXPECT_EQ(s.entries().contains(u"theirs"_qs), c.merged);
        // Not given its passphrase, that version is kept as it is before the
        // save goes ahead.
        EXPECT_EQ(keptCopies(s.dir),
                  c.merged ? std::vector<std::string>{} : std::vector<std::string>{locked});
        EXPECT_EQ(timesSaid(s, PassphraseTaken), c.merged ? 1u : 0u);

        // Later saves keep that key, and the version is not asked about
        // again, not even as the copy kept of it.
        s.type(Site, u"mine2");
        s.press("regist");
        if (!c.merged) waitPastSettling();
        expectAskedFor(s, "data.enc", asked);
        EXPECT_TRUE(opensWith(s.dir.read("data.enc"), key));
        EXPECT_EQ(timesSaid(s, PassphraseTaken), c.merged ? 1u : 0u);
        expectNothingInTheClear(s.dir);

        // The memo follows it at closing: the next start takes that
        // passphrase alone for both files. A new run asks again for the
        // copy kept of that version, and offers it once opened.
        restart(s, {Strong, Other});
        EXPECT_EQ(s.dialogs.passphrasePrompts.size(), 2u);
        EXPECT_EQ(timesSaid(s, WrongMessage), c.merged ? 1u : 0u);
        EXPECT_EQ(s.dialogs.questions.size(), c.merged ? 0u : 1u);
        EXPECT_TRUE(s.entries().contains(u"mine2"_qs));
        EXPECT_EQ(s.entries().contains(u"theirs"_qs), c.merged);
        EXPECT_EQ(memoOf(s), u"メモ秘密3\r\n二行目");
        EXPECT_TRUE(opensWith(s.dir.read("memo.enc"), key));
        s.form->close();
        expectNothingInTheClear(s.dir);
    }
}

// A sync engine's conflict copy sealed under the other machine's passphrase
// is opened with it and offered as any copy is; this run keeps its own
// passphrase, since the folder's data.enc is still under it.
TEST(OtherPassphraseWindow, AConflictCopyUnderAnotherPassphraseIsTakenInWithIt) {
    // clang-format off
    const struct { const char* name; std::deque<std::string> passphrases; bool takenIn; } cases[] = {
        {"its passphrase", {Other}, true},
        {"cancelled",      {},      false},
    };
    // clang-format on
    const std::string name = "data.sync-conflict-20261222-093000-ABCDEFG.enc";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedForm s;
        s.dialogs.answers = {true};
        const std::string locked = theirVersionArrives(s, name, c.passphrases);
        ASSERT_TRUE(waitUntil([&] { return !s.dialogs.passphrasePrompts.empty(); }));
        waitPastSettling();

        expectAskedFor(s, name, 1);
        EXPECT_EQ(s.dialogs.questions.size(), c.takenIn ? 1u : 0u) << "offered once opened";
        EXPECT_EQ(s.entries().contains(u"theirs"_qs), c.takenIn);
        const std::string now = s.dir.read("data.enc");
        EXPECT_TRUE(opensWith(now, Strong));
        EXPECT_EQ(holds(opened(now, Strong), cp932(TheirSite)), c.takenIn);
        EXPECT_EQ(s.dir.exists(name), !c.takenIn);
        EXPECT_EQ(s.dir.read(c.takenIn ? "BK/" + name : name), locked);
        EXPECT_EQ(timesSaid(s, PassphraseTaken), 0u);
        s.form->close();
        expectNothingInTheClear(s.dir);
    }
}

// The other machine closes while this window is open and writes memo.enc:
// its memo is kept at this closing under a line that names it, also under
// its new passphrase once this run took it; one under a passphrase this run
// does not have is not written over unread.
TEST(OtherPassphraseWindow, TheOtherMachinesMemoFileIsKeptAtClosing) {
    // clang-format off
    const struct { const char* name; const char* theirs; std::deque<std::string> passphrases; bool kept; } cases[] = {
        {"under this run's passphrase",      Strong, {},      true},
        {"under its new one, taken",         Other,  {Other}, true},
        {"under its new one, not given it",  Other,  {},      false},
    };
    // clang-format on
    const std::string theirMemo = cp932(u"向こうのメモ秘密3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedForm s;
        startSealed(s);
        KeyDerivation ours;
        ASSERT_EQ(readKeyDerivation(s.dir.read("data.enc"), ours), UnsealFailure::None);
        const std::shared_ptr<SealKey> key =
            SealKey::derive(c.theirs, c.theirs == Strong ? ours : newKeyDerivation());
        ASSERT_TRUE(key);
        writeMemo(s, u"ここのメモ");
        s.dialogs.passphrases = c.passphrases;
        s.dialogs.answers = {true};
        arrive(s.dir, "memo.enc", key->seal(theirMemo));
        if (!c.passphrases.empty()) {
            // Its data.enc under the same new key, merged at a save.
            arrive(s.dir, "data.enc", key->seal(cp932(Records + TheirSite)));
            s.type(Site, u"mine");
            s.press("regist");
            ASSERT_TRUE(opensWith(s.dir.read("data.enc"), Other));
        }
        s.form->close();
        EXPECT_FALSE(s.form->isVisible());
        if (c.kept) {
            EXPECT_EQ(opened(s.dir.read("memo.enc"), c.theirs),
                      cp932(u"ここのメモ\\n\\n■他の端末で書かれたメモ\\n向こうのメモ秘密3"));
            EXPECT_TRUE(s.dialogs.questions.empty());
        } else {
            EXPECT_EQ(opened(s.dir.read("memo.enc"), Other), theirMemo);
            ASSERT_EQ(s.dialogs.questions.size(), 1u);
            EXPECT_TRUE(
                holds(toUtf8(s.dialogs.questions[0]), "メモ欄の内容を保存できませんでした"));
        }
        expectNothingInTheClear(s.dir);
    }
}

// memo.enc left under the passphrase before data.enc's: asked for at start;
// once read it is sealed again under data.enc's at the closing.
TEST(OtherPassphraseWindow, AMemoFileUnderTheOldPassphraseIsAskedForAtStart) {
    // clang-format off
    const struct { const char* name; std::deque<std::string> passphrases; bool read; } cases[] = {
        {"its passphrase",   {Strong, Other},          true},
        {"wrong then right", {Strong, "wrong", Other}, true},
        {"cancelled",        {Strong},                 false},
    };
    // clang-format on
    const std::string memo = cp932(u"メモ秘密3\\n前のパスフレーズ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedForm s;
        startSealed(s);
        s.form->close();
        const std::string old = sealedUnder(Other, memo);
        s.dir.write("memo.enc", old);
        s.form.reset();
        s.dialogs = WatchingDialogs();
        s.dialogs.passphrases = c.passphrases;
        s.startAndShow();

        ASSERT_EQ(s.dialogs.passphrasePrompts.size(),
                  std::max<std::size_t>(2, c.passphrases.size()));
        for (std::size_t i = 1; i < s.dialogs.passphrasePrompts.size(); ++i) {
            const std::string prompt = toUtf8(s.dialogs.passphrasePrompts[i]);
            EXPECT_TRUE(holds(prompt, AnotherPassphrase)) << prompt;
            EXPECT_TRUE(holds(prompt, toUtf8(s.dir.shown(u"memo.enc")))) << prompt;
        }
        EXPECT_EQ(timesSaid(s, WrongMessage), c.passphrases.size() > 2 ? 1u : 0u);
        EXPECT_EQ(memoOf(s), c.read ? u"メモ秘密3\r\n前のパスフレーズ" : u"");
        EXPECT_EQ(timesSaid(s, "メモ欄のファイルを開けませんでした"), c.read ? 0u : 1u);
        EXPECT_EQ(s.entries(), QStringList({"example.com", u"銀行"_qs}));
        s.form->close();
        if (c.read) {
            EXPECT_EQ(opened(s.dir.read("memo.enc"), Strong), memo);
        } else {
            EXPECT_EQ(s.dir.read("memo.enc"), old);
        }
        expectNothingInTheClear(s.dir);
    }
}

}  // namespace
}  // namespace tornelle::test
