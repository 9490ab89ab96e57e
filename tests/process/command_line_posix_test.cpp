// The command line: --help and --version answer on standard output and
// exit, before any window or file; no other option, nor Qt's, changes
// anything. POSIX's: Qt's options here are the X11 platform's.
#include <gtest/gtest.h>

#include "program_folder.h"

namespace tornelle::test {
namespace {

TEST(CommandLine, QtOptionsHaveNoEffect) {
    ProgramFolder folder;
    folder.dir.write("red.qss", "QWidget { color: red; }");
    ProcessOptions options;
    options.arguments = {
        "-qwindowtitle", "X",      "-reverse", "-stylesheet", folder.dir.file("red.qss").string(),
        "-style",        "windows"};
    auto program = folder.startDriven(options);
    program->send("facts");
    EXPECT_EQ(program->waitFor("title "), "Tornelle");
    EXPECT_EQ(program->waitFor("arguments "), folder.dir.file("tornelle_driven").string());
    EXPECT_EQ(program->waitFor("direction "), "ltr");
    EXPECT_EQ(program->waitFor("stylesheet "), "");
    program->send("close");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
}

// The real program file, with no display to open a window on: it must
// answer and exit 0 all the same, leaving its folder as it was.
TEST(CommandLine, HelpAndVersionPrintAndExitWithoutAWindowOrAFile) {
    const struct {
        std::vector<std::string> arguments;
        std::string firstLine;
    } cases[] = {
        {{"--version"}, "tornelle " TORNELLE_VERSION},
        {{"--help"}, "Usage: tornelle [--help | --version]"},
        {{"-reverse", "--help", "--version"}, "Usage: tornelle [--help | --version]"},
        {{"--version", "--help"}, "tornelle " TORNELLE_VERSION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        TempDir dir;
        std::filesystem::copy_file(ProgramFile, dir.path() / "tornelle");
        const auto before = folderSnapshot(dir.path());
        ProcessOptions options;
        options.arguments = c.arguments;
        options.environment = {"QT_QPA_PLATFORM=xcb", "LANG=C.UTF-8",
                               "XDG_DATA_HOME=" + (dir.path() / "xdg").string()};
        ProgramProcess program(ProgramFile, dir.path(), "tornelle", options);
        EXPECT_EQ(program.waitFor(""), c.firstLine);
        EXPECT_TRUE(exitedWith(program.wait(), 0));
        EXPECT_EQ(folderSnapshot(dir.path()), before);
    }
}

}  // namespace
}  // namespace tornelle::test
