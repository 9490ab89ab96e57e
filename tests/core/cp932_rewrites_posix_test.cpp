// The memory of CP932 rewrites where POSIX has the modes to check.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/cp932_rewrites.h"
#include "cp932_rewrite_folder.h"

namespace tornelle::test {
namespace {

TEST(Cp932Rewrites, TheMemoryIsItsOwnersAlone) {
    Folder f;
    rewrite(f);
    const auto perms = std::filesystem::status(f.dir.file(".tornelle.cp932")).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace tornelle::test
