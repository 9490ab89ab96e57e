#include "records/conflict_names.h"

#include <gtest/gtest.h>

#include "support/u8.h"

namespace tornelle::test {
namespace {

struct NameCase {
    const char16_t* name;
    bool conflict;
};

// clang-format off
const NameCase Names[] = {
    {u"data.sync-conflict-20261231-170203-ABCDEFG.dat",      true},
    {u"data (Taro's conflicted copy 2026-12-31).dat",         true},
    {u"data (Taro の競合コピー 2026-12-31).dat",               true},
    {u"data (conflicted copy 2026-12-31 170203).dat",         true},
    {u"data-LAPTOP-7Q2.dat",                                  true},
    {u"data.dat.conflict-20261231-170203",                    true},
    {u"data.dat.conflict-20261231-170203-2",                  true},
    // The file itself, this program's other copies and other files.
    {u"data.dat",                                             false},
    {u"data.dat.unsaved-20261231-170203",                     false},
    {u"data.dat.conflict-2026",                               false},
    {u"data.dat.conflict-20261231-170203-x",                  false},
    {u"data.sync-conflict-20261231-170203-ABCDEFG.dat.tmp",   false},
    {u"data.sync-conflict-2026123-170203-ABCDEFG.dat",        false},
    {u".syncthing.data.dat.tmp",                              false},
    {u"data (1).dat",                                         false},
    {u"data-.dat",                                            false},
    {u"data-old copy.dat",                                    false},
    {u"init.sync-conflict-20261231-170203-ABCDEFG.ini",       false},
    {u"yubin-LAPTOP.dat",                                     false},
};
// clang-format on

TEST(ConflictNames, TellsTheEnginesCopiesOfTheDataFile) {
    for (const NameCase& c : Names) {
        EXPECT_EQ(isConflictCopyName(c.name, u"data.dat"), c.conflict) << u8(c.name);
    }
}

// The record file's own name gives the pattern.
TEST(ConflictNames, FollowTheDataFilesName) {
    EXPECT_TRUE(isConflictCopyName(u"data.sync-conflict-20261231-170203-ABCDEFG.enc", u"data.enc"));
    EXPECT_TRUE(isConflictCopyName(u"data.enc.conflict-20261231-170203", u"data.enc"));
    EXPECT_FALSE(
        isConflictCopyName(u"data.sync-conflict-20261231-170203-ABCDEFG.dat", u"data.enc"));
}

}  // namespace
}  // namespace tornelle::test
