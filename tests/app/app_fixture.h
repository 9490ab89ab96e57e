// A main window of fakes over a real temporary program folder, wired as the
// Qt window is: every field change runs Text1_Change.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1_events.h"
#include "app/startup.h"
#include "support/fakes.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"

namespace tornelle::test {

struct App {
    TempDir dir;
    FakeForm f;
    std::vector<int> changedFields;  // indexes of Text1 in the order they changed

    App() {
        // The texts the window holds at design, so start-up really changes them.
        for (auto& box : f.text1) box.value = u"Text1";
        f.text5.value = u"Text5";
        f.onFieldChange([this](int i) {
            changedFields.push_back(i);
            Text1_Change(f.ctx, i);
        });
    }

    void writeSites(const std::vector<std::string>& sites) const {
        dir.write("data.dat", recordLines(sites));
    }

    void start() {
        if (Form_Load(f.ctx, dir.folderText())) Form_Shown(f.ctx);
    }

    // Starts on the given sites and forgets what start-up said.
    void startWithSites(const std::vector<std::string>& sites) {
        writeSites(sites);
        start();
        f.dialogs.messages.clear();
        changedFields.clear();
    }
};

class AppTest : public ::testing::Test, protected App {};

}  // namespace tornelle::test
