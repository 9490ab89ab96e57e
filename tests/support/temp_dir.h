// A fresh temporary folder per test, removed afterwards; paths in the
// program's text form, ending with the separator like AppDir.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "core/text.h"

namespace tornelle::test {

class TempDir {
  public:
    TempDir() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "tornelle-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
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
    Text appDir() const { return fromUtf8(path_.string() + "/"); }
    Text folderText() const { return fromUtf8(path_.string()); }
    std::filesystem::path file(const std::string& rel) const { return path_ / rel; }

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
