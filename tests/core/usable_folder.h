// The folder the program keeps its files in, as the tests of that choice
// ask for it.
#pragma once

#include <gtest/gtest.h>

#include "core/program_folder.h"

namespace tornelle {

// The folder chosen, when it was not refused.
inline Text usableFolder(const Text& programFolder) {
    const AppFolderChoice choice = chooseAppFolder(programFolder);
    EXPECT_EQ(choice.refusal, FolderRefusal::None) << toUtf8(choice.folder);
    return choice.folder;
}

}  // namespace tornelle
