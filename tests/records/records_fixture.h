// A main window of fakes over a real temporary AppDir, with data.dat
// written from ASCII record lines.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <string>
#include <vector>

#include "core/context.h"
#include "records/record_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace tornelle::test {

// One line of data.dat as the program writes it, with the site's login
// fields derived from its name ("A" -> "A-id", "A-pw", "A-nm").
inline std::string recordLine(const std::string& site) {
    return "\"" + site + "\",\"" + site + "-id\",\"" + site + "-pw\",\"" + site +
           "-nm\",\"\",\"\",\"\",\"\",\"\"\r\n";
}

inline std::string recordLines(const std::vector<std::string>& sites) {
    std::string out;
    for (const std::string& site : sites) out += recordLine(site);
    return out;
}

// "s1", "s2", ... "s<count>".
inline std::vector<std::string> numberedSites(int count) {
    std::vector<std::string> sites;
    for (int i = 1; i <= count; ++i) sites.push_back("s" + std::to_string(i));
    return sites;
}

class RecordsTest : public ::testing::Test {
  protected:
    TempDir dir;
    FakeForm f;

    RecordsTest() { f.state.AppDir = dir.appDir(); }

    Context& ctx() { return f.ctx; }
    std::string data() const { return dir.read("data.dat"); }
    void writeData(const std::string& bytes) const { dir.write("data.dat", bytes); }
    // data.dat holding the sites, loaded as at start-up.
    void start(const std::vector<std::string>& sites) {
        writeData(recordLines(sites));
        Data_Load(f.ctx);
    }
    // The nine field boxes, Site first.
    void fillBoxes(const std::vector<Text>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) f.text1[i].setText(fields[i]);
    }
    const std::vector<Text>& list() const { return f.list1.items; }
};

// Writes beyond `bytes` fail (EFBIG) while it is alive: a save that fails
// part-way, as on a full disk.
#ifndef _WIN32
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};
#endif

}  // namespace tornelle::test
