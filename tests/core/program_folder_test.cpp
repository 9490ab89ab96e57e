#include "core/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"
#include "usable_folder.h"

namespace tornelle {
namespace {

TEST(ProgramFolder, IsTheFolderHoldingTheRunningProgram) {
    Text folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), PathSeparator);
#ifdef _WIN32
    const char* const program = "core_tests.exe";
#else
    const char* const program = "core_tests";
#endif
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(folder) / program));
}

TEST(ProgramFolder, WithTrailingSeparatorEndsWithExactlyOne) {
    struct Case {
        Text folder;
        Text expected;
    } cases[] = {
        {u"/", u"/"},
        {u"/opt/tornelle", u"/opt/tornelle/"},
        {u"/opt/tornelle/", u"/opt/tornelle/"},
        {u"C:/", u"C:/"},
    };
    for (const Case& c : cases) EXPECT_EQ(withTrailingSeparator(c.folder), c.expected);
}

namespace fs = std::filesystem;

// Names the folder in which programs keep the user's data.
void setUserDataFolder(const fs::path& folder) {
#ifdef _WIN32
    ASSERT_EQ(::_wputenv_s(L"LOCALAPPDATA", folder.c_str()), 0);
#else
    ASSERT_EQ(::setenv("XDG_DATA_HOME", folder.c_str(), 1), 0);
#endif
}

TEST(AppFolder, WritableProgramFolderKeepsItsFilesBesideIt) {
    test::TempDir program;
    setUserDataFolder(program.path() / "elsewhere");
    EXPECT_EQ(usableFolder(program.folderText()), program.folderText());
    EXPECT_FALSE(fs::exists(program.path() / "elsewhere"));
}

// A program folder we cannot write to (here: one that is not there) sends
// the files to the user's data folder, made with every folder on the way.
TEST(AppFolder, ProgramFolderWeCannotWriteUsesTheUsersDataFolder) {
    test::TempDir dir;
    setUserDataFolder(dir.path() / "data" / "deeper");
    const Text expected = dir.folderText() + u"/data/deeper/Tornelle";
    EXPECT_EQ(usableFolder(dir.folderText() + u"/missing"), expected);
    EXPECT_TRUE(fs::is_directory(dir.path() / "data" / "deeper" / "Tornelle"));
    EXPECT_EQ(usableFolder(dir.folderText() + u"/missing"), expected);
}

// The install rules' marker beside the program: the user's data folder even
// though the program folder is writable (as it is for root, or under
// ~/.local/bin). A folder of the marker's name is no marker.
TEST(AppFolder, InstalledCopyAlwaysUsesTheUsersDataFolder) {
    struct Case {
        const char* name;
        bool marker;
        bool markerIsFolder;
        bool installed;
    } cases[] = {
        {"marker", true, false, true},
        {"no marker", false, false, false},
        {"a folder of the marker's name", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path bin = dir.path() / "prefix" / "bin";
        fs::create_directories(bin);
        const Text programFolder(bin.generic_u16string());
        const fs::path marker(installedMarkerPath(programFolder));
        if (c.marker) {
            fs::create_directories(marker.parent_path());
            if (c.markerIsFolder) {
                fs::create_directory(marker);
            } else {
                dir.write(fs::relative(marker, dir.path()).string(), "installed\n");
            }
        }
        setUserDataFolder(dir.path() / "data");
        EXPECT_EQ(isInstalledCopy(programFolder), c.installed);
        EXPECT_EQ(usableFolder(programFolder),
                  c.installed ? dir.folderText() + u"/data/Tornelle" : programFolder);
        // Nothing made beside the program (on Windows the marker lies there).
        for (const auto& entry : fs::directory_iterator(bin))
            EXPECT_TRUE(fs::equivalent(entry.path(), marker)) << entry.path();
    }
}

// Why a copy keeps its files in the user's data folder, which it tells: the
// first time a portable copy's own folder takes no writes, and whenever
// the records are in the data folder alone.
TEST(AppFolder, APortableCopyTellsWhyItUsesTheDataFolder) {
    struct Case {
        const char* name;
        bool writable;                  // the program folder exists and may be written
        bool installed;                 // the install rules' marker beside the program
        std::vector<const char*> here;  // files beside the program
        std::vector<const char*> data;  // files in the data folder's Tornelle
        bool usesDataFolder;
        FolderNote note;
    };
    // clang-format off
    const Case cases[] = {
        {"not writable, first time", false, false, {}, {}, true, FolderNote::FirstFallback},
        {"not writable, settings there", false, false, {}, {"init.ini"}, true, FolderNote::None},
        {"not writable, records there", false, false, {}, {"data.dat"}, true, FolderNote::None},
        {"writable, records only there", true, false, {"init.ini"}, {"data.dat"}, true,
         FolderNote::KeptFallback},
        {"writable, records in both", true, false, {"data.dat"}, {"data.dat"}, false,
         FolderNote::None},
        {"writable, settings only there", true, false, {}, {"init.ini"}, false, FolderNote::None},
        {"installed, first time", true, true, {}, {}, true, FolderNote::None},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path bin = dir.path() / "prefix" / "bin";
        const Text programFolder(bin.generic_u16string());
        if (c.writable) fs::create_directories(bin);
        if (c.installed)
            dir.write(
                fs::relative(fs::path(installedMarkerPath(programFolder)), dir.path()).string(),
                "installed\n");
        for (const char* name : c.here) dir.write(std::string("prefix/bin/") + name, "x");
        for (const char* name : c.data) dir.write(std::string("data/Tornelle/") + name, "x");
        setUserDataFolder(dir.path() / "data");
        const AppFolderChoice choice = chooseAppFolder(programFolder);
        EXPECT_EQ(choice.refusal, FolderRefusal::None);
        EXPECT_EQ(choice.folder,
                  c.usesDataFolder ? dir.folderText() + u"/data/Tornelle" : programFolder);
        EXPECT_EQ(choice.note, c.note);
    }
}

}  // namespace
}  // namespace tornelle
