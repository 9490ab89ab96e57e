// The program has no command line: neither options of its own nor Qt's
// change anything.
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

}  // namespace
}  // namespace tornelle::test
