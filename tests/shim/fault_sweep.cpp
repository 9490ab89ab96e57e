// Every file call of a registration and of a CSV export, failed in turn
// with EIO and with ENOSPC by the preloaded fault library (file_faults.cpp),
// on the real program: after each run the file is a whole one the program
// meant (for data.dat the old one, the old one with the new line appended,
// or the new one), the message says which, and no temporary file is left
// (nor the export's note, unless its own removal was the call that failed). A run without a fault
// counts the calls.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "process/program_folder.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

const std::string Shim = TORNELLE_FAULT_SHIM;

struct SaveRun {
    std::string data;                    // data.dat afterwards
    std::string box;                     // the registration's message
    long calls = 0;                      // file calls counted while armed
    std::string failed;                  // the call that failed, with its file
    std::vector<std::string> leftovers;  // temporary files left in the folder
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What a save of the program does, in a run whose at-th armed call fails
// with `error` (at 0: none fails): the action runs armed and gives the
// message that followed it.
using Action = std::function<std::string(ProgramProcess&, const ProgramFolder&)>;

SaveRun runWithFault(const Action& action, const std::string& file, long at, int error) {
    ProgramFolder folder;
    fs::create_directories(folder.dir.file("exports"));
    TempDir logs;
    const fs::path log = logs.path() / "faults.log";
    ProcessOptions options;
    options.environment.push_back("LD_PRELOAD=" + Shim);
    options.environment.push_back("TORNELLE_FAULT_DIR=" + folder.dir.path().string() + "/");
    options.environment.push_back("TORNELLE_FAULT_AT=" + std::to_string(at));
    options.environment.push_back("TORNELLE_FAULT_ERRNO=" + std::to_string(error));
    options.environment.push_back("TORNELLE_FAULT_LOG=" + log.string());
    SaveRun run;
    {
        auto program = folder.startDriven(options);
        ::kill(program->pid(), SIGUSR1);
        run.box = action(*program, folder);
        ::kill(program->pid(), SIGUSR2);
        // As the save left it: the closing tries a failed save again.
        run.data = folder.dir.exists(file) ? folder.dir.read(file) : "(none)";
        // A closing that would lose a change asks; the answer ends the run.
        program->send("answer はい");
        EXPECT_TRUE(program->waitFor("done answer"));
        program->send("close");
        EXPECT_TRUE(exitedWith(program->wait(), 0));
    }
    std::istringstream report(readFile(log));
    for (std::string word; report >> word;) {
        if (word == "calls") report >> run.calls;
        if (word == "failed") std::getline(report >> std::ws, run.failed);
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder.dir.path())) {
        const std::string name = entry.path().filename().string();
        // The export's note names only a folder: one whose removal failed
        // goes at the next start.
        if (name.starts_with(".tornelle-tmp") ||
            (name == ".tornelle-export" && !holds(run.failed, ".tornelle-export")))
            run.leftovers.push_back(name);
    }
    return run;
}

std::string registration(ProgramProcess& program, const ProgramFolder&) {
    program.send("register siteNew");
    EXPECT_TRUE(program.waitFor("done register"));
    return program.waitFor("box ").value_or("");
}

std::string csvExport(ProgramProcess& program, const ProgramFolder& folder) {
    program.send("answer はい");  // to the warning
    EXPECT_TRUE(program.waitFor("done answer"));
    program.send("export " + folder.dir.file("exports/tornelle.csv").string());
    EXPECT_TRUE(program.waitFor("done export"));
    EXPECT_TRUE(program.waitFor("box "));  // the warning
    return program.waitFor("box ").value_or("");
}

std::string errorName(int error) {
    return error == EIO ? "EIO" : "ENOSPC";
}

TEST(FaultSweep, EveryCallOfARegistration) {
    const std::string old = ProgramFolder().data();
    const SaveRun clean = runWithFault(registration, "data.dat", 0, 0);
    ASSERT_TRUE(clean.box.starts_with("登録しました")) << clean.box;
    ASSERT_GT(clean.calls, 0) << "no file call was counted";
    const std::string line = clean.data.substr(0, clean.data.find("\r\n") + 2);
    const std::string appended = old + line;
    std::vector<std::string> faults;
    for (const int error : {EIO, ENOSPC}) {
        for (long at = 1; at <= clean.calls; ++at) {
            const SaveRun run = runWithFault(registration, "data.dat", at, error);
            const std::string which =
                errorName(error) + " at call " + std::to_string(at) + " (" + run.failed + "): ";
            const bool saved = run.box.starts_with("登録しました");
            if (run.data == clean.data) {
                if (!saved && !holds(run.box, "新しい内容"))
                    faults.push_back(which + "data.dat is the new file, but: " + run.box);
            } else if (run.data == appended) {
                // A save that could not read data.dat again after the append
                // says so, and nothing of what the file holds: not untrue.
                const bool unread = holds(run.box, "データファイルを読み込めませんでした。") &&
                                    !holds(run.box, "前回保存した内容のまま");
                if (!holds(run.box, "新しいデータの1行を加えた") && !unread)
                    faults.push_back(which + "data.dat has the appended line, but: " + run.box);
            } else if (run.data == old) {
                if (saved || !holds(run.box, "前回保存した内容のまま"))
                    faults.push_back(which + "data.dat is the old file, but: " + run.box);
            } else {
                faults.push_back(which + "data.dat is none of the whole files");
            }
            for (const std::string& left : run.leftovers) faults.push_back(which + "left " + left);
        }
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(FaultSweep, EveryCallOfAnExport) {
    const std::string old = "(none)";  // a file there would make the dialog ask
    const SaveRun clean = runWithFault(csvExport, "exports/tornelle.csv", 0, 0);
    ASSERT_TRUE(holds(clean.box, "に書き出しました。")) << clean.box;
    ASSERT_NE(clean.data, old);
    ASSERT_GT(clean.calls, 0) << "no file call was counted";
    std::vector<std::string> faults;
    for (const int error : {EIO, ENOSPC}) {
        for (long at = 1; at <= clean.calls; ++at) {
            const SaveRun run = runWithFault(csvExport, "exports/tornelle.csv", at, error);
            const std::string which =
                errorName(error) + " at call " + std::to_string(at) + " (" + run.failed + "): ";
            if (run.data == clean.data) {
                if (!holds(run.box, "に書き出しました。"))
                    faults.push_back(which + "the CSV is written, but: " + run.box);
            } else if (run.data == old) {
                if (!holds(run.box, "ファイルは書き出す前のままです。"))
                    faults.push_back(which + "no CSV is there, but: " + run.box);
            } else {
                faults.push_back(which + "the CSV is not the whole file");
            }
            for (const std::string& left : run.leftovers) faults.push_back(which + "left " + left);
        }
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace tornelle::test
