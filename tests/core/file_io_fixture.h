// What the file module's tests share: a folder of the test's own, its
// paths as the program's texts, and the names of statuses and entries.
#pragma once

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "support/temp_dir.h"

namespace tornelle::test {

inline Text textPath(const std::filesystem::path& p) {
    return Text(p.generic_u16string());
}

// replaceWholeFile or appendToFile.
using WriteFunction = WriteResult (*)(const Text&, std::string_view, FileAccess, FileFaults&);

inline std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string statusName(FileStatus status) {
    switch (status) {
        case FileStatus::Ok:
            return "Ok";
        case FileStatus::Missing:
            return "Missing";
        case FileStatus::OpenFailed:
            return "OpenFailed";
        case FileStatus::WriteFailed:
            return "WriteFailed";
        case FileStatus::WrongKind:
            return "WrongKind";
        case FileStatus::TooLarge:
            return "TooLarge";
    }
    return "?";
}

class FileIoTest : public ::testing::Test {
  protected:
#ifndef _WIN32
    // umask 0, so that the modes seen are the ones the module asks for.
    void SetUp() override {
        oldMask_ = ::umask(0);
    }
    void TearDown() override {
        ::umask(oldMask_);
    }
#endif

    Text path(const std::string& rel) const {
        return textPath(dir.file(rel));
    }

    TempDir dir;

#ifndef _WIN32
  private:
    mode_t oldMask_ = 0;
#endif
};

}  // namespace tornelle::test
