// Changes that every end of the program must save: the order of the sites
// and the memo.
#pragma once

#include <gtest/gtest.h>

#include "program_folder.h"
#include "support/u8.h"

namespace tornelle::test {

inline constexpr char16_t Memo[] = u"終了前のメモ";

// Moves the first site down and edits the memo.
inline void changeOrderAndMemo(ProgramProcess& program) {
    program.send("move");
    ASSERT_TRUE(program.waitFor("done move"));
    program.send("memo " + toUtf8(Memo));
    ASSERT_TRUE(program.waitFor("done memo"));
}

inline void expectChangesSaved(const ProgramFolder& folder) {
    EXPECT_EQ(folder.data(), siteLine("site2") + siteLine("site1") + siteLine("site3"));
    EXPECT_TRUE(folder.settingsHold(Memo));
}

}  // namespace tornelle::test
