// Ends that POSIX sends: the signals of a kill, a logout or a closed
// terminal, and an X display that goes away. Each saves the moved order,
// the memo and the settings.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "changed_order_and_memo.h"
#include "program_folder.h"
#include "support/u8.h"

namespace tornelle::test {
namespace {

TEST(EndingSignals, CloseTheWindowTheNormalWay) {
    const struct {
        int signal;           // 0: the hand's command instead
        const char* command;  // the session manager's end, or an exit of the event loop
        bool setupOpen;       // the Setup dialog is open when it comes
    } cases[] = {{SIGTERM, "", false}, {SIGHUP, "", false}, {SIGINT, "", false},
                 {SIGTERM, "", true},  {0, "quit", false},  {0, "exit", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "signal " << c.signal << " " << c.command << " setup " << c.setupOpen);
        ProgramFolder folder;
        auto program = folder.startDriven();
        changeOrderAndMemo(*program);
        if (c.setupOpen) {
            program->send("setup");
            ASSERT_TRUE(program->waitFor("dialog Form2"));
        }
        if (c.signal) {
            ::kill(program->pid(), c.signal);
        } else {
            program->send(c.command);
        }
        EXPECT_TRUE(exitedWith(program->wait(), 0));
        expectChangesSaved(folder);
    }
}

// A private X server, ended by the test like a crashed one.
class XServer {
  public:
    // Xvfb picks a free display itself; when several start at once one may
    // lose the race for a number and give up, so a few starts are tried.
    XServer() {
        for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) start();
    }
    ~XServer() { kill(); }
    const std::string& display() const { return display_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    void start() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "1024x768x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char byte = 0;
        while (::read(fds[0], &byte, 1) == 1 && byte != '\n') number += byte;
        ::close(fds[0]);
        if (byte == '\n' && !number.empty()) {
            display_ = ":" + number;
        } else {
            kill();
        }
    }

    pid_t pid_ = -1;
    std::string display_;
};

TEST(LostDisplay, SavesWhatClosingWouldSave) {
    XServer server;
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb";
    ProgramFolder folder;
    ProcessOptions options;
    options.environment = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server.display(), "LANG=C.UTF-8"};
    auto program = folder.startDriven(options);
    changeOrderAndMemo(*program);
    server.kill();
    const std::optional<int> status = program->wait();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status)) << "status " << *status;
    expectChangesSaved(folder);
}

}  // namespace
}  // namespace tornelle::test
