// Two copies on one folder where POSIX sets the fault up: killing the
// holder, links, FIFOs, modes, bind mounts, descriptor limits and other
// users.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "core/instance_lock.h"
#include "core/running_copy_channel.h"
#include "program_folder.h"
#include "second_start.h"
#include "support/u8.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

std::size_t residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
    return 0;
}

// Asked of the program: it is not dumpable, so its /proc/<pid>/fd is
// root's alone.
std::set<int> openDescriptors(ProgramProcess& program) {
    std::set<int> open;
    program.send("descriptors");
    std::istringstream list(program.waitFor("descriptors").value_or(""));
    for (int fd; list >> fd;) open.insert(fd);
    return open;
}

// The descriptor a process would get next: a limit there leaves it none.
rlim_t lowestFree(const std::set<int>& open) {
    int fd = 0;
    while (open.count(fd)) ++fd;
    return static_cast<rlim_t>(fd);
}

int connectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST(OneCopyPerFolder, AHolderThatDoesNotAnswerIsNamedInAMessage) {
    ProgramFolder folder;
    // A killed copy leaves no lock behind ...
    auto killed = folder.startDriven();
    ::kill(killed->pid(), SIGKILL);
    ASSERT_TRUE(killed->wait());
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(folder.dir.appDir() + Text(LockFileName)), LockStatus::Held);
    // ... and a holder that is not the program cannot be asked to the front.
    const auto before = folderSnapshot(folder.dir.path());
    ProgramProcess second(DrivenFile, folder.dir.path(), "tornelle_driven");
    const std::optional<std::string> message = second.waitFor("box ");
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("このフォルダーでは Tornelle がすでに起動しています。"),
              std::string::npos);
    EXPECT_NE(message->find(folder.dir.path().string()), std::string::npos) << *message;
    EXPECT_TRUE(exitedWith(second.wait(), 1));
    EXPECT_EQ(folderSnapshot(folder.dir.path()), before);
}

// A request that the first copy reads only once its window has closed (it
// was busy, here stopped, while the second start asked) does not bring back
// a window whose records were already saved for the last time: the program
// ends as the close asked.
TEST(OneCopyPerFolder, AClosedWindowIsNotBroughtBackByALateRequest) {
    ProgramFolder folder;
    auto first = folder.startDriven();
    ::kill(first->pid(), SIGSTOP);
    ProgramProcess second(DrivenFile, folder.dir.path(), "tornelle_driven");
    ASSERT_TRUE(second.waitFor("box "));
    EXPECT_TRUE(exitedWith(second.wait(), 1));
    ::kill(first->pid(), SIGCONT);
    first->send("close");
    EXPECT_TRUE(exitedWith(first->wait(std::chrono::seconds(10)), 0));
}

// Whatever stands in the lock file's place, no copy runs unlocked: the
// start stops with a message naming the file and why, and touches nothing.
TEST(OneCopyPerFolder, ABrokenLockFileStopsTheStartWithItsReason) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        std::function<void(const TempDir&)> make;
        const char* reason;  // none: the lock still works (root opens any file)
    } cases[] = {
        {"a dangling link",
         [](const TempDir& d) {
             fs::create_symlink(d.file("elsewhere"), d.file(".tornelle.lock"));
         },
         "ファイルではなくリンクです"},
        {"a link to a file",
         [](const TempDir& d) { fs::create_symlink(d.file("data.dat"), d.file(".tornelle.lock")); },
         "ファイルではなくリンクです"},
        {"a folder", [](const TempDir& d) { fs::create_directory(d.file(".tornelle.lock")); },
         "ファイルではなくフォルダーです"},
        {"a FIFO",
         [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.file(".tornelle.lock").c_str(), 0600), 0); },
         "通常のファイルではありません(デバイスやFIFOなど)"},
        {"mode 000",
         [](const TempDir& d) {
             d.write(".tornelle.lock", "");
             fs::permissions(d.file(".tornelle.lock"), fs::perms::none);
         },
         root ? nullptr : "開く権限がありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session session;
        ProgramFolder folder;
        c.make(folder.dir);
        if (!c.reason) {
            auto first = startBehindADecoy(folder, session);
            expectRaisedBySecondStart(*first, folder.dir.path(), session);
            continue;
        }
        const auto before = folderSnapshot(folder.dir.path());
        ProgramProcess start(DrivenFile, folder.dir.path(), "tornelle_driven", session.options);
        const std::optional<std::string> message = start.waitFor("box ");
        ASSERT_TRUE(message);
        // The hand shows the box's line breaks as spaces.
        EXPECT_EQ(*message, "ロックファイルを使えないため、Tornelle を起動できません。 " +
                                (folder.dir.path() / ".tornelle.lock").string() + " (" + c.reason +
                                ")")
            << *message;
        EXPECT_TRUE(exitedWith(start.wait(), 1));
        EXPECT_FALSE(folder.dir.exists("elsewhere"));
        fs::remove(folder.dir.file("tornelle_driven"));
        EXPECT_EQ(folderSnapshot(folder.dir.path()), before);
    }
}

// One folder reached by another path (a bind mount) is one folder: a start
// there raises the first copy.
TEST(OneCopyPerFolder, AStartThroughAnotherPathRaisesTheFirst) {
    if (::geteuid() != 0) GTEST_SKIP() << "a bind mount needs root";
    Session session;
    ProgramFolder folder;
    fs::copy_file(ProgramFile, folder.dir.file("tornelle"));
    TempDir elsewhere;
    const fs::path other = elsewhere.file("same");
    fs::create_directory(other);
    ASSERT_EQ(::mount(folder.dir.path().c_str(), other.c_str(), nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{other};
    auto first = startBehindADecoy(folder, session);
    expectRaisedBySecondStart(*first, other, session);
}

// An endless line, a flood of connections and a lack of descriptors leave
// the first copy's channel as small and as alive as it was.
TEST(OneCopyPerFolder, WhatComesOnTheChannelNeitherGrowsNorStopsIt) {
    Session session;
    ProgramFolder folder;
    fs::copy_file(ProgramFile, folder.dir.file("tornelle"));
    auto first = startBehindADecoy(folder, session);
    const std::string socket = session.socketPath(folder.dir);
    const std::size_t residentBefore = residentKiB(first->pid());
    const std::size_t descriptorsBefore = openDescriptors(*first).size();

    // An endless line is cut off after its first bytes.
    const int endless = connectTo(socket);
    ASSERT_GE(endless, 0);
    const std::string chunk(1 << 16, 'x');
    std::size_t sent = 0;
    for (ssize_t n; sent < (std::size_t(256) << 20) &&
                    (n = ::send(endless, chunk.data(), chunk.size(), MSG_NOSIGNAL)) > 0;)
        sent += static_cast<std::size_t>(n);
    ::close(endless);
    EXPECT_LT(sent, std::size_t(4) << 20) << "the line was taken on";
    EXPECT_LT(residentKiB(first->pid()), residentBefore + 16 * 1024);

    // A flood of connections held open costs the first a few descriptors.
    std::vector<int> flood;
    for (int i = 0; i < 500; ++i)
        if (const int fd = connectTo(socket); fd >= 0) flood.push_back(fd);
    ::usleep(200000);
    EXPECT_LE(openDescriptors(*first).size(), descriptorsBefore + 16);
    expectRaisedBySecondStart(*first, folder.dir.path(), session);
    for (const int fd : flood) ::close(fd);

    // With no descriptor left, the channel waits; given some again, it
    // answers again.
    first->send("decoy");
    ASSERT_TRUE(first->waitFor("done decoy"));
    rlimit plenty{};
    ASSERT_EQ(::prlimit(first->pid(), RLIMIT_NOFILE, nullptr, &plenty), 0);
    const rlimit none{lowestFree(openDescriptors(*first)), plenty.rlim_max};
    ASSERT_EQ(::prlimit(first->pid(), RLIMIT_NOFILE, &none, nullptr), 0);
    {
        ProgramProcess refused(DrivenFile, folder.dir.path(), "tornelle_driven", session.options);
        const std::optional<std::string> message = refused.waitFor("box ");
        ASSERT_TRUE(message);
        EXPECT_NE(message->find("このフォルダーでは Tornelle がすでに起動しています。"),
                  std::string::npos);
        EXPECT_TRUE(exitedWith(refused.wait(), 1));
    }
    ASSERT_EQ(::prlimit(first->pid(), RLIMIT_NOFILE, &plenty, nullptr), 0);
    expectRaisedBySecondStart(*first, folder.dir.path(), session);
    EXPECT_LT(residentKiB(first->pid()), residentBefore + 16 * 1024);
}

// Another local user reaches neither the socket nor, where it could reach
// it, the window.
TEST(OneCopyPerFolder, AnotherUserCannotUseTheChannel) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    Session session;
    ProgramFolder folder;
    auto first = startBehindADecoy(folder, session);
    const std::string socket = session.socketPath(folder.dir);
    // In the child, as nobody: 0 when refused at the door, 1 when let in
    // but told nothing, 2 when answered.
    const auto asNobody = [&socket] {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(9);
            const int fd = connectTo(socket);
            if (fd < 0) ::_exit(0);
            (void)::send(fd, "front\n", 6, MSG_NOSIGNAL);
            char reply[16];
            ::_exit(::recv(fd, reply, sizeof reply, 0) > 0 ? 2 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(asNobody(), 0);
    // Even with the way opened to others, the peer's user is checked.
    fs::permissions(session.runtime.path(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(socket, fs::perms::all);
    EXPECT_EQ(asNobody(), 1);
    first->send("active");
    EXPECT_EQ(first->waitFor("active "), "decoy");
}

}  // namespace
}  // namespace tornelle::test
