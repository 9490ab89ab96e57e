// A fresh temporary folder per test, removed afterwards; paths in the
// program's text form, ending with the separator like AppDir.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/system_random.h"
#include "core/text.h"

namespace tornelle::test {

class TempDir {
  public:
    TempDir() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path candidate =
                base / ("tornelle-test-" + std::to_string(systemRandom64()));
            if (std::filesystem::create_directory(candidate)) {
                path_ = candidate;
                return;
            }
        }
        throw std::runtime_error("no fresh temporary folder");
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as AppDir: the program's text, ending with "/".
    Text appDir() const { return folderText() + u'/'; }
    Text folderText() const { return Text(path_.generic_u16string()); }
    // A file of the folder as the program's messages name it: with the
    // system's own separators ("\" on Windows).
    Text shown(const Text& name) const {
        return Text(
            (std::filesystem::path(folderText() + u'/' + name)).make_preferred().u16string());
    }
    // `rel` is UTF-8, as the tests write Japanese names.
    std::filesystem::path file(const std::string& rel) const {
        return path_ / std::u8string(rel.begin(), rel.end());
    }

    void write(const std::string& rel, const std::string& bytes) const {
        std::filesystem::create_directories(file(rel).parent_path());
        std::ofstream(file(rel), std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(file(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& rel) const { return std::filesystem::exists(file(rel)); }

  private:
    std::filesystem::path path_;
};

}  // namespace tornelle::test
