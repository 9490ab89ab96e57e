// The owner-only modes of what the program creates: 0600 for files, 0700
// for folders. Windows has no such modes (new files and folders take the
// folder's inheritable ACL), so there nothing is checked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace tornelle::test {

inline void expectOwnerOnly(const std::filesystem::path& path) {
#ifdef _WIN32
    (void)path;
#else
    namespace fs = std::filesystem;
    const fs::perms expected = fs::is_directory(path)
                                   ? fs::perms::owner_all
                                   : fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, expected) << path;
#endif
}

}  // namespace tornelle::test
