// The ending signals on POSIX: a self-pipe.
#include "core/ending_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace tornelle {
namespace {

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGINT, SIGHUP};

// Read end, then write end; -1 while not watching.
int pipeEnds[2] = {-1, -1};

// Calls only write, which is async-signal-safe, and restores errno for the code it interrupted.
extern "C" void noteEndingSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a request; nothing more is needed.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

void handleWith(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : EndingSignals) ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

int watchEndingSignals() {
    if (pipeEnds[0] >= 0) return pipeEnds[0];
    // Made before the handler that writes to it is installed; non-blocking, so neither the handler
    // nor the drain waits.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    handleWith(noteEndingSignal);
    return pipeEnds[0];
}

void drainEndingSignals() {
    char bytes[64];
    while (pipeEnds[0] >= 0 && ::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
}

void unwatchEndingSignals() {
    if (pipeEnds[0] < 0) return;
    // Default handling comes back before the ends close, so a later signal does not write to a
    // closed or reused descriptor.
    handleWith(SIG_DFL);
    for (int& end : pipeEnds) {
        ::close(end);
        end = -1;
    }
}

// A write past the file size limit then fails with EFBIG instead of ending the process.
void ignoreFileSizeSignal() {
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace tornelle
