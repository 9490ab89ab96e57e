// The program as a real process in a folder of its own: a copy of the
// program file is placed in the folder (the program keeps its files beside
// itself), started with pipes on its standard input and output, and ended
// with a kill when a test leaves it running. Starting, reading and waiting
// are the platform's (program_process_posix.cpp, program_process_win32.cpp).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tornelle::test {

// What a program file is named by: Windows starts only names with .exe.
#ifdef _WIN32
inline const std::string ExecutableSuffix = ".exe";
#else
inline const std::string ExecutableSuffix;
#endif

// Everything under a folder: relative name -> size and modification time.
inline std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>
folderSnapshot(const std::filesystem::path& root) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = std::filesystem::relative(entry.path(), root).string();
        // A link is listed, not followed (it may point nowhere).
        if (entry.is_symlink()) {
            entries[name] = {0, {}};
            continue;
        }
        const auto size = entry.is_regular_file() ? entry.file_size() : 0;
        entries[name] = {size, entry.last_write_time()};
    }
    return entries;
}

// Whether the tests and the program are built with AddressSanitizer, whose
// runtime takes SIGSEGV for itself and must be the first library loaded.
#if defined(__has_feature)
#define TORNELLE_PROCESS_HAS_FEATURE(x) __has_feature(x)
#else
#define TORNELLE_PROCESS_HAS_FEATURE(x) 0
#endif
#if defined(__SANITIZE_ADDRESS__) || TORNELLE_PROCESS_HAS_FEATURE(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

struct ProcessOptions {
    std::vector<std::string> arguments;
    // Set for the program on top of what it keeps of the tests' own.
    std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8"};
    std::optional<std::uint64_t> fileSizeLimit;  // RLIMIT_FSIZE: POSIX only
    bool unlimitedCores = false;                 // RLIMIT_CORE: POSIX only
    bool errorsToOutput = false;                 // standard error read as output: POSIX only
    std::optional<unsigned> user;  // run as this user and group id (as root): POSIX only
};

class ProgramProcess {
  public:
    // Copies `program` into `folder` as `name` (with ExecutableSuffix) and
    // starts it there.
    ProgramProcess(const std::filesystem::path& program, const std::filesystem::path& folder,
                   const std::string& name, const ProcessOptions& options = {});
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    int pid() const;

    void send(const std::string& line);

    // The next line starting with `prefix` (lines before it are kept in
    // seen()); no value when the program ends or stays silent too long.
    std::optional<std::string> waitFor(const std::string& prefix,
                                       std::chrono::seconds timeout = std::chrono::seconds(30));
    const std::vector<std::string>& seen() const { return seen_; }

    // Its status once it has ended (POSIX: the wait status; Windows: the
    // exit code); no value if it runs on past the timeout.
    std::optional<int> wait(std::chrono::seconds timeout = std::chrono::seconds(30));

  private:
    struct Child;
    // Appends what the program wrote within `left` to the buffer; false
    // once its output has ended.
    bool read(std::chrono::milliseconds left);

    std::unique_ptr<Child> child_;
    std::string buffer_;
    std::vector<std::string> seen_;
    std::optional<int> status_;
};

bool exitedWith(const std::optional<int>& status, int code);

}  // namespace tornelle::test
