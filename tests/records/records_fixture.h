// A main window of fakes over a real temporary AppDir, with data.dat
// written from ASCII record lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/site_controls.h"
#include "support/fakes.h"
#include "support/file_size_limit.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"
#include "support/unsaved_copy.h"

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
        Data_Load(f.state, f.list1, f.dialogs);
    }
    // The nine field boxes, Site first.
    void fillBoxes(const std::vector<Text>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) f.text1[i].setText(fields[i]);
    }
    const std::vector<Text>& list() const { return f.list1.items; }
};

}  // namespace tornelle::test
