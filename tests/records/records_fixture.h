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

#include "records/record_file.h"
#include "records/site_controls.h"
#include "support/fakes.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"

namespace tornelle::test {

class RecordsTest : public ::testing::Test {
  protected:
    TempDir dir;
    FakeForm f;

    RecordsTest() { f.state.AppDir = dir.appDir(); }

    SiteContext ctx() { return f.ctx; }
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
