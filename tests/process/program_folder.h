// A program folder for the process tests: a data.dat of numbered sites,
// and the two program files that can be started in it.
#pragma once

#include <string>

#include "core/cp932.h"
#include "program_process.h"
#include "support/temp_dir.h"

namespace tornelle::test {

inline const std::filesystem::path ProgramFile = TORNELLE_PROGRAM_FILE;
inline const std::filesystem::path DrivenFile = TORNELLE_DRIVEN_FILE;

inline std::string siteLine(const std::string& site) {
    return "\"" + site + "\",\"id-" + site + "\",\"pw-" + site +
           "\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
}

struct ProgramFolder {
    TempDir dir;
    explicit ProgramFolder(int sites = 3) {
        // The program refuses a folder others may write in, whatever the
        // umask the tests run under.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        std::string data;
        for (int i = 1; i <= sites; ++i) data += siteLine("site" + std::to_string(i));
        dir.write("data.dat", data);
    }
    std::string data() const { return dir.read("data.dat"); }
    bool settingsHold(TextView text) const {
        std::string bytes;
        return cp932Encode(text, bytes) && dir.read("init.ini").find(bytes) != std::string::npos;
    }
    // The program with the tests' hand, started and on the screen.
    std::unique_ptr<ProgramProcess> startDriven(const ProcessOptions& options = {}) const {
        auto process =
            std::make_unique<ProgramProcess>(DrivenFile, dir.path(), "tornelle_driven", options);
        EXPECT_TRUE(process->waitFor("shown")) << "the window did not appear";
        return process;
    }
};

}  // namespace tornelle::test
