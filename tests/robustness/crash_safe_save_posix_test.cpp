// A child saving the whole table, the settings and a dictionary over and
// over is killed at random moments: every file is then byte for byte its
// old or its new content, and the next start removes any leftover temporary
// file (a kill between naming one and its rename) and reads a whole version.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "app/startup.h"
#include "child_process.h"
#include "core/cp932.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "full_table.h"
#include "records/record_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

constexpr int Kills = 250;
const std::array<std::string, 3> SavedFiles = {"data.dat", "init.ini", "Dic/sample.dic"};

// One version of everything a run saves, ready in a form of fakes.
struct Version {
    FakeForm form;
    Text words;

    Version(const TempDir& dir, int version) {
        form.state.AppDir = dir.appDir();
        fillFullTable(form.state, version);
        form.state.DicName = u"sample.dic";
        form.state.BackupMonth = u"202612";  // the fake clock's month: no backup at start
        form.state.MemoText = version == 0 ? u"古いメモ\\n二行目" : u"新しいメモ";
        form.text5.setText(version == 0 ? u"旧" : u"");
        for (int i = 0; i < 100; ++i)
            words += numbered(version == 0 ? u"語" : u"単語", i) + Text(CRLF);
    }
    // The saves of a run: the table, the settings, a dictionary.
    bool save(const TempDir& dir) {
        // The two versions stand for one run's saves: the files each finds
        // are that run's own, not another machine's to merge.
        form.state.DataFile = DataFileSeen::Nothing;
        form.state.SettingsFileIdentity = readWholeFile(dir.appDir() + u"init.ini").identity;
        const bool table = static_cast<bool>(Ok_Item(form.ctx));
        const WindowSettings window{.filterText = form.text5.text(), .diceEntries = {}};
        const bool settings = Ini_Save(form.state, window).status == TextWriteStatus::Ok;
        const bool dictionary =
            replaceTextFile(dir.appDir() + u"Dic/sample.dic", words).status == TextWriteStatus::Ok;
        return table && settings && dictionary;
    }
};

std::size_t leftoversIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(toUtf8(TempFilePrefix))) ++count;
    }
    return count;
}

TEST(CrashSafeSave, AKilledSaveLeavesTheOldOrTheNewFile) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("Dic"));
    std::array<std::unique_ptr<Version>, 2> versions;
    std::array<std::array<std::string, 3>, 2> bytes;
    for (int v = 0; v < 2; ++v) {
        versions[v] = std::make_unique<Version>(dir, v);
        ASSERT_TRUE(versions[v]->save(dir));
        for (std::size_t i = 0; i < SavedFiles.size(); ++i) bytes[v][i] = dir.read(SavedFiles[i]);
    }
    ASSERT_GT(bytes[0][0].size(), 150000u) << "a full table with long fields";
    ASSERT_NE(bytes[0], bytes[1]);

    // Kill moments spread over about two rounds of saves.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(versions[0]->save(dir));
    const auto round = std::chrono::steady_clock::now() - started;
    const auto roundMicros = std::chrono::duration_cast<std::chrono::microseconds>(round).count();
    const unsigned seed = std::random_device{}();
    std::mt19937 draw(seed);
    std::uniform_int_distribution<long long> moment(0, 2 * roundMicros + 1000);

    int newer = 0, midRound = 0, leftovers = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        const pid_t child = startChild([&] {
            for (int v = kill % 2;; v = 1 - v) versions[v]->save(dir);
        });
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(draw)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        const int status = waitChild(child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // Each file is whole, in one version or the other.
        int version = -1;
        bool mixed = false;
        for (std::size_t i = 0; i < SavedFiles.size(); ++i) {
            const std::string now = dir.read(SavedFiles[i]);
            ASSERT_TRUE(now == bytes[0][i] || now == bytes[1][i])
                << SavedFiles[i] << " is torn: " << now.size() << " bytes";
            const int held = now == bytes[0][i] ? 0 : 1;
            if (i == 0) version = held;
            mixed = mixed || held != version;
        }
        newer += version;
        midRound += mixed ? 1 : 0;

        // The next start removes what the kill left, reads data.dat alone,
        // whole; the dictionary list shows no temporary file.
        leftovers += static_cast<int>(leftoversIn(dir.path()) + leftoversIn(dir.file("Dic")));
        FakeForm next;
        if (Form_Load(next.ctx, dir.folderText())) Form_Shown(next.ctx);
        EXPECT_EQ(next.dialogs.messages, std::vector<Text>{});
        EXPECT_EQ(next.state.DataCount, MaxRowsInUse);
        EXPECT_EQ(next.list1.items, fullTableSites(version));
        EXPECT_EQ(next.file1.names, std::vector<Text>{u"sample.dic"});
        EXPECT_EQ(next.state.DicCount, 100);
        EXPECT_EQ(leftoversIn(dir.path()) + leftoversIn(dir.file("Dic")), 0u);
        ASSERT_FALSE(HasFailure());
    }
    // The kills landed both between saves and inside them.
    EXPECT_GT(newer, 0);
    EXPECT_LT(newer, Kills);
    EXPECT_GT(midRound, 0) << "no kill landed inside a round of saves";
    std::cout << Kills << " kills, no file torn; data.dat held version 0 after " << Kills - newer
              << " and version 1 after " << newer << "; " << midRound
              << " kills inside a round of saves; " << leftovers
              << " temporary files left behind (seed " << seed << ")\n";
}

}  // namespace
}  // namespace tornelle::test
