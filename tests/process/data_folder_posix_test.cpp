// Where the built program keeps its files, and what it refuses, as a real
// process: an installed copy (the install rules' marker beside it) in the
// user's data folder, reached through links; a data folder others could
// read or plant files in, named in one message before anything is written;
// records closed to others by every save; the start-up clean-up taking only
// its own leftovers. POSIX's: modes, owners and links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "core/file_io.h"
#include "program_folder.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned modeOf(const fs::path& p) {
    struct stat info {};
    return ::lstat(p.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFFu;
}

// <root>/prefix/bin holds the program as the install rules place it, with
// their marker in <root>/prefix/share/tornelle; <root>/home is the user's home.
struct InstalledLayout {
    TempDir root;
    fs::path bin = root.path() / "prefix" / "bin";
    fs::path home = root.path() / "home";
    InstalledLayout() {
        fs::create_directories(bin);
        root.write("prefix/share/tornelle/installed", "installed\n");
    }
    ProcessOptions options(const char* xdg) const {
        ProcessOptions o;
        o.environment.push_back("HOME=" + home.string());
        if (xdg) o.environment.push_back("XDG_DATA_HOME=" + (root.path() / xdg).string());
        return o;
    }
};

// Run as root, where every folder is writable, as from ~/.local/bin: the
// files go to the user's data folder, through every link the user made.
TEST(DataFolder, InstalledCopyKeepsItsFilesInTheUsersDataFolder) {
    struct Case {
        const char* name;
        void (*layout)(const fs::path& root);
        const char* xdg;     // XDG_DATA_HOME under root, or unset
        const char* folder;  // the data folder, under root
    } cases[] = {
        {"XDG_DATA_HOME", [](const fs::path& r) { fs::create_directories(r / "home"); }, "data",
         "data/Tornelle"},
        {"~/.local/share a link",
         [](const fs::path& r) {
             fs::create_directories(r / "home/.local");
             fs::create_directories(r / "moved/share");
             fs::create_directory_symlink(r / "moved/share", r / "home/.local/share");
         },
         nullptr, "moved/share/Tornelle"},
        {"XDG_DATA_HOME a link",
         [](const fs::path& r) {
             fs::create_directories(r / "home");
             fs::create_directories(r / "real-data");
             fs::create_directory_symlink("real-data", r / "data");
         },
         "data", "real-data/Tornelle"},
        {"the home a link",
         [](const fs::path& r) {
             fs::create_directories(r / "real-home");
             fs::create_directory_symlink(r / "real-home", r / "home");
         },
         nullptr, "real-home/.local/share/Tornelle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledLayout installed;
        c.layout(installed.root.path());
        ProgramProcess program(DrivenFile, installed.bin, "tornelle", installed.options(c.xdg));
        ASSERT_TRUE(program.waitFor("shown"));
        program.send("register siteA");
        EXPECT_NE(program.waitFor("box ")->find("登録しました"), std::string::npos);
        program.send("close");
        EXPECT_TRUE(exitedWith(program.wait(), 0));

        const fs::path data = installed.root.path() / c.folder;
        EXPECT_EQ(modeOf(data), 0700u);
        EXPECT_TRUE(fs::is_regular_file(data / "init.ini"));
        EXPECT_TRUE(fs::is_regular_file(data / "Dic" / "sample.dic"));
        std::ifstream records(data / "data.dat");
        std::string first;
        std::getline(records, first);
        EXPECT_EQ(first.rfind("\"siteA\",", 0), 0u) << first;
        EXPECT_EQ(modeOf(data / "data.dat"), 0600u);
        // Nothing but the program beside the program.
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(installed.bin))
            beside.push_back(entry.path().filename().string());
        EXPECT_EQ(beside, std::vector<std::string>{"tornelle"});
    }
}

// Another user than the one running the tests.
uid_t otherUser() {
    return ::geteuid() == Nobody ? 0 : Nobody;
}

// Gives the folder an ACL entry with setfacl; fails the test where the
// file system takes none.
void setAcl(const fs::path& folder, const std::string& entry) {
    const std::string command = "setfacl -m '" + entry + "' '" + folder.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << ": no ACLs on this file system";
}

// A data folder that others may write in, that is someone else's, or that
// cannot be made: one message names it and why, the program ends, and
// nothing is written anywhere.
TEST(DataFolder, AFolderItMayNotUseIsNamedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        bool needsRoot;
        void (*layout)(const fs::path& folder);  // <root>/data/Tornelle
        const char* reason;
    } cases[] = {
        {"writable by all", false,
         [](const fs::path& f) {
             fs::create_directories(f);
             fs::permissions(f, fs::perms(0777));
         },
         "ほかのユーザーもこのフォルダーに書き込めます。"},
        {"someone else's", true,
         [](const fs::path& f) {
             fs::create_directories(f);
             EXPECT_EQ(::chown(f.c_str(), Nobody, Nobody), 0);
         },
         "このフォルダーの所有者はほかのユーザーです。"},
        {"data.dat someone else's", true,
         [](const fs::path& f) {
             fs::create_directories(f);
             fs::permissions(f, fs::perms::owner_all);
             std::ofstream(f / "data.dat") << "x";
             EXPECT_EQ(::chown((f / "data.dat").c_str(), Nobody, Nobody), 0);
         },
         "/data.dat]の所有者はほかのユーザーです。"},
        {"another user by its ACL", false,
         [](const fs::path& f) {
             fs::create_directories(f);
             fs::permissions(f, fs::perms::owner_all);
             // The modes then show only the ACL's mask as the group's.
             setAcl(f, "u:" + std::to_string(otherUser()) + ":rwx");
         },
         "ほかのユーザーもこのフォルダーに書き込めます。"},
        {"a file in its place", false,
         [](const fs::path& f) {
             fs::create_directories(f.parent_path());
             std::ofstream(f) << "x";
         },
         "同じ名前のものがありますが、フォルダーではありません。"},
        {"a file on the way", false,
         [](const fs::path& f) { std::ofstream(f.parent_path()) << "x"; },
         "]がフォルダーではありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) continue;
        InstalledLayout installed;
        fs::create_directories(installed.home);
        const fs::path folder = installed.root.path() / "data" / "Tornelle";
        c.layout(folder);
        fs::copy_file(DrivenFile, installed.bin / "tornelle");
        const auto before = folderSnapshot(installed.root.path());
        ProgramProcess program(DrivenFile, installed.bin, "tornelle", installed.options("data"));
        const std::optional<std::string> box = program.waitFor("box ");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->rfind("データフォルダーを使えないため、Tornelle を起動できません。", 0), 0u)
            << *box;
        EXPECT_NE(box->find(folder.string()), std::string::npos) << *box;
        EXPECT_NE(box->find(c.reason), std::string::npos) << *box;
        EXPECT_TRUE(exitedWith(program.wait(), 1));
        EXPECT_EQ(folderSnapshot(installed.root.path()), before);
        EXPECT_FALSE(std::count(program.seen().begin(), program.seen().end(), "shown"));
    }
}

// A portable copy in a folder it may not write: its files go to the user's
// data folder, and the first start there says which folder that is, before
// the window. As root, whom no mode stops, the copy runs as another user.
TEST(DataFolder, APortableCopyInAFolderItMayNotWriteSaysWhereItsFilesGo) {
    TempDir root;
    fs::permissions(root.path(), fs::perms(0755));
    const fs::path stick = root.path() / "stick";
    const fs::path home = root.path() / "home";
    fs::create_directories(stick);
    fs::create_directories(home);
    fs::copy_file(DrivenFile, stick / "tornelle_driven");
    ProcessOptions options;
    options.environment.push_back("HOME=" + home.string());
    if (::geteuid() == 0) {
        options.user = Nobody;
        ASSERT_EQ(::chown(home.c_str(), Nobody, Nobody), 0);
        fs::permissions(home, fs::perms(0700));
    } else {
        fs::permissions(stick, fs::perms(0555));
    }
    const fs::path data = home / ".local" / "share" / "Tornelle";
    const auto before = folderSnapshot(stick);

    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "second start");
        ProgramProcess program(DrivenFile, stick, "tornelle_driven", options);
        ASSERT_TRUE(program.waitFor("shown"));
        std::vector<std::string> boxes;
        for (const std::string& line : program.seen())
            if (line.starts_with("box ")) boxes.push_back(line);
        if (first) {
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].rfind("box プログラムのあるフォルダー[" + stick.string() +
                                         "]には書き込めないため、",
                                     0),
                      0u)
                << boxes[0];
            EXPECT_NE(boxes[0].find(data.string()), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[1].find("データファイルが開けませんでした。"), std::string::npos);
            program.send("register siteA");
            EXPECT_NE(program.waitFor("box ")->find("登録しました"), std::string::npos);
        } else {
            EXPECT_TRUE(boxes.empty()) << boxes.front();
        }
        program.send("close");
        EXPECT_TRUE(exitedWith(program.wait(), 0));
    }
    EXPECT_EQ(contents(data / "data.dat").rfind("\"siteA\",", 0), 0u);
    EXPECT_EQ(folderSnapshot(stick), before);
}

// A portable copy whose folder took no writes once and takes them again:
// the records it kept in the data folder stay in use, and each start says
// so, until the user has moved them beside the program.
TEST(DataFolder, RecordsKeptInTheDataFolderStayInUseUntilMoved) {
    TempDir root;
    const fs::path portable = root.path() / "portable";
    const fs::path data = root.path() / "data" / "Tornelle";
    fs::create_directories(portable);
    fs::create_directories(data);
    fs::permissions(portable, fs::perms::owner_all);
    fs::permissions(data, fs::perms::owner_all);
    std::ofstream(data / "data.dat", std::ios::binary) << siteLine("siteA");
    ProcessOptions options;
    options.environment.push_back("XDG_DATA_HOME=" + (root.path() / "data").string());

    {
        ProgramProcess program(DrivenFile, portable, "tornelle_driven", options);
        const std::optional<std::string> box = program.waitFor("box ");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->rfind("プログラムのあるフォルダー[" + portable.string() +
                                 "]にはデータファイルがないため、",
                             0),
                  0u)
            << *box;
        EXPECT_NE(box->find(data.string()), std::string::npos) << *box;
        ASSERT_TRUE(program.waitFor("shown"));
        program.send("register siteB");
        EXPECT_NE(program.waitFor("box ")->find("登録しました"), std::string::npos);
        program.send("close");
        EXPECT_TRUE(exitedWith(program.wait(), 0));
    }
    const std::string kept = contents(data / "data.dat");
    EXPECT_EQ(kept.rfind("\"siteB\",", 0), 0u) << kept;
    EXPECT_TRUE(kept.ends_with(siteLine("siteA"))) << kept;
    EXPECT_FALSE(fs::exists(portable / "data.dat"));
    EXPECT_FALSE(fs::exists(portable / "init.ini"));

    // Moved beside the program, the files are used there, without a word.
    for (const char* name : {"data.dat", "init.ini"}) fs::rename(data / name, portable / name);
    ProgramProcess program(DrivenFile, portable, "tornelle_driven", options);
    ASSERT_TRUE(program.waitFor("shown"));
    for (const std::string& line : program.seen()) EXPECT_FALSE(line.starts_with("box ")) << line;
    program.send("register siteC");
    EXPECT_NE(program.waitFor("box ")->find("登録しました"), std::string::npos);
    program.send("close");
    EXPECT_TRUE(exitedWith(program.wait(), 0));
    const std::string moved = contents(portable / "data.dat");
    EXPECT_EQ(moved.rfind("\"siteC\",", 0), 0u) << moved;
    EXPECT_NE(moved.find(kept), std::string::npos) << moved;
}

// A data.dat others could read is the owner's alone once the program has
// written it.
TEST(DataFolder, RecordsAreTheOwnersAloneAfterASave) {
    ProgramFolder folder;
    fs::permissions(folder.dir.file("data.dat"), fs::perms(0644));
    auto program = folder.startDriven();
    program->send("register siteA");
    EXPECT_NE(program->waitFor("box ")->find("登録しました"), std::string::npos);
    EXPECT_EQ(modeOf(folder.dir.file("data.dat")), 0600u);
    program->send("close");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
    EXPECT_EQ(folder.data().rfind("\"siteA\",", 0), 0u);
    EXPECT_EQ(modeOf(folder.dir.file("data.dat")), 0600u);
}

// What a killed save leaves is removed at the next start; a user's files
// that look alike, one in Dic, and a second name of data.dat stay.
TEST(DataFolder, StartUpRemovesOnlyItsOwnLeftovers) {
    const std::string prefix = toUtf8(TempFilePrefix);
    const std::string digits = "-0123456789abcdef";
    struct Case {
        std::string name;
        bool removed;
    } cases[] = {
        {prefix + "data.dat" + digits, true},
        {prefix + "init.ini" + digits, true},
        {"BK/" + prefix + "data202611.bak" + digits, true},
        {"Dic/" + prefix + "sample.dic" + digits, true},
        {prefix + "my-notes.txt", false},
        {"Dic/" + prefix + "my-words.dic", false},
        {"Dic/" + prefix + "words.dic" + digits, false},
    };
    ProgramFolder folder;
    for (const Case& c : cases) folder.dir.write(c.name, "old passwords");
    const std::string hardLink = prefix + "data.dat-fedcba9876543210";
    fs::create_hard_link(folder.dir.file("data.dat"), folder.dir.file(hardLink));
    auto program = folder.startDriven();
    program->send("close");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
    for (const Case& c : cases) EXPECT_EQ(folder.dir.exists(c.name), !c.removed) << c.name;
    EXPECT_EQ(folder.dir.read(hardLink), folder.data());
}

}  // namespace
}  // namespace tornelle::test
