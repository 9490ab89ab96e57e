#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tornelle {
namespace {

// The help says where the files are for both kinds of copy: an installed
// copy never keeps them beside the program, however writable its folder.
TEST(CommandLine, HelpTellsWhereEachKindOfCopyKeepsItsFiles) {
    const char* const argv[] = {"tornelle", "--help"};
    const std::string help = commandLineAnswer(2, argv, "1.0").value_or("");
    EXPECT_NE(help.find("An installed copy"), std::string::npos) << help;
    EXPECT_NE(help.find("$XDG_DATA_HOME/Tornelle"), std::string::npos) << help;
    EXPECT_NE(help.find("A portable copy keeps them beside the program file"), std::string::npos)
        << help;
    EXPECT_EQ(help.find("when that folder is writable"), std::string::npos) << help;
}

}  // namespace
}  // namespace tornelle
