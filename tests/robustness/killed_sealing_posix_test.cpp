// Turning encryption on, off and to another passphrase, killed at each step
// of reading and writing its files in a forked child: nothing is lost. The
// next start (with the passphrase when data.enc is there) reads every
// record and the memo, and each file is the plain one or the encrypted one,
// whole.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/sealing_commands.h"
#include "app/startup.h"
#include "child_process.h"
#include "core/sealed_file.h"
#include "support/cp932_bytes.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

constexpr char First[] = "correct horse battery staple 2026";
constexpr char Second[] = "ein anderer Satz zum Entsperren 77";

// Counts the steps of the file module; kills the process at step `killAt`.
class KillAtStep final : public FileFaults {
  public:
    explicit KillAtStep(int killAt) : killAt_(killAt) {}
    bool fails(FileStep) override {
        if (++steps == killAt_) ::raise(SIGKILL);
        return false;
    }
    int steps = 0;

  private:
    int killAt_;
};

enum class Command { Seal, Change, Unseal };

// A window's start on the folder, then the command, with the file module's
// steps given to `faults`. Gives whether the start went ahead.
bool startAndRun(const TempDir& dir, Command command, FileFaults& faults) {
    FakeForm f;
    Context ctx{f.state, f.controls, f.dialogs, f.clock, f.random, &f.clipboard, nullptr, faults};
    f.dialogs.passphrases = {First};
    if (!Form_Load(ctx, dir.folderText())) return false;
    switch (command) {
        case Command::Seal:
            f.dialogs.passphrases = {First};
            Seal_Data(ctx);
            break;
        case Command::Change:
            f.dialogs.passphrases = {Second};
            Change_Passphrase(ctx);
            break;
        case Command::Unseal:
            f.dialogs.answers = {true};
            Unseal_Data(ctx);
            break;
    }
    return true;
}

const Text Records =
    u"\"example.com\",\"taro\",\"p@ss-Secret1\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
    u"\"銀行\",\"hanako\",\"パス秘密2\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
const Text Memo = u"メモ秘密3\\n二行目";

// The folder before the command: plain, or sealed under the first
// passphrase, with a backup of last month and the memo in init.ini.
void prepare(const TempDir& dir, bool sealed) {
    const std::string plain = cp932(Records);
    dir.write("data.dat", plain);
    dir.write("BK/data202611.bak", plain);
    {
        FakeForm first;
        ASSERT_TRUE(Form_Load(first.ctx, dir.folderText()));
        first.text2.setText(u"メモ秘密3\r\n二行目");
        ASSERT_TRUE(Form_Unload(first.ctx));
    }
    if (!sealed) return;
    KillAtStep none(0);
    ASSERT_TRUE(startAndRun(dir, Command::Seal, none));
    ASSERT_TRUE(dir.exists("data.enc"));
}

// Opens a file of the folder, plain or sealed under either passphrase;
// the keys of each salt are derived once.
std::string plainOf(const std::string& bytes) {
    static std::vector<std::pair<KeyDerivation, std::shared_ptr<SealKey>>> keys;
    KeyDerivation derivation;
    if (readKeyDerivation(bytes, derivation) != UnsealFailure::None) return bytes;
    for (const char* passphrase : {First, Second}) {
        std::shared_ptr<SealKey> key;
        for (const auto& [known, derived] : keys) {
            std::string plain;
            if (known == derivation && derived->open(bytes, plain) == UnsealFailure::None)
                return plain;
        }
        key = SealKey::derive(passphrase, derivation);
        std::string plain;
        if (!key) continue;
        keys.emplace_back(derivation, key);
        if (key->open(bytes, plain) == UnsealFailure::None) return plain;
    }
    return "(does not open)";
}

// Nothing lost: whichever files are there hold the records whole, and the
// next start shows them and the memo.
void expectNothingLost(const TempDir& dir) {
    const std::string plain = cp932(Records);
    for (const char* name : {"data.dat", "data.enc"}) {
        if (dir.exists(name)) {
            EXPECT_EQ(plainOf(dir.read(name)), plain) << name;
        }
    }
    EXPECT_TRUE(dir.exists("data.dat") || dir.exists("data.enc"));
    for (const char* name : {"BK/data202611.bak", "BK/data202611.enc"}) {
        if (dir.exists(name)) {
            EXPECT_EQ(plainOf(dir.read(name)), plain) << name;
        }
    }
    EXPECT_TRUE(dir.exists("BK/data202611.bak") || dir.exists("BK/data202611.enc"));

    // The memo is in init.ini or in memo.enc, under either passphrase: one
    // left under the other than data.enc's is asked for its own.
    FakeForm next;
    next.dialogs.passphrases = {First, Second, First};
    ASSERT_TRUE(Form_Load(next.ctx, dir.folderText()));
    EXPECT_EQ(next.list1.items, (std::vector<Text>{u"example.com", u"銀行"}));
    EXPECT_EQ(next.text2.text(), u"メモ秘密3\r\n二行目");
}

TEST(KilledSealing, EachStepOfTurningOnOffOrChangingLosesNothing) {
    // clang-format off
    const struct { const char* name; Command command; bool sealedBefore; } cases[] = {
        {"on",     Command::Seal,   false},
        {"change", Command::Change, true},
        {"off",    Command::Unseal, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int steps = 0;
        {
            TempDir dir;
            prepare(dir, c.sealedBefore);
            KillAtStep count(0);
            ASSERT_TRUE(startAndRun(dir, c.command, count));
            steps = count.steps;
            expectNothingLost(dir);
            EXPECT_EQ(dir.exists("data.enc"), c.command != Command::Unseal);
        }
        ASSERT_GT(steps, 0);
        std::cout << c.name << ": killed at each of " << steps << " steps\n";
        for (int killAt = 1; killAt <= steps; ++killAt) {
            SCOPED_TRACE("killed at step " + std::to_string(killAt) + " of " +
                         std::to_string(steps));
            TempDir dir;
            prepare(dir, c.sealedBefore);
            const pid_t child = startChild([&] {
                KillAtStep kill(killAt);
                startAndRun(dir, c.command, kill);
            });
            ASSERT_GT(child, 0);
            const int status = waitChild(child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            expectNothingLost(dir);
            ASSERT_FALSE(HasFailure());
        }
    }
}

}  // namespace
}  // namespace tornelle::test
