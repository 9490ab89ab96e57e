// The running-copy channel on Windows: a named pipe that only this user may
// open, served with overlapped I/O on one event, so the window layer
// watches a single handle. One instance serves one peer at a time; a peer
// has a second to say its line.
#include "core/running_copy_channel.h"

#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <utility>

#include "core/running_copy_line.h"
#include "core/win32/wide_path.h"

namespace tornelle {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds RetryPause{1000};
constexpr std::chrono::milliseconds TryFor{2000};
constexpr std::chrono::milliseconds TryPause{100};
constexpr DWORD ReplyMilliseconds = 3000;
constexpr DWORD WriteMilliseconds = 200;

class OwnedHandle {
  public:
    explicit OwnedHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~OwnedHandle() { reset(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (valid()) ::CloseHandle(handle_);
        handle_ = handle;
    }

  private:
    HANDLE handle_;
};

// This process's user, as a SID string; empty when it cannot be told.
std::wstring userSid() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    OwnedHandle owned(token);
    char buffer[256];
    DWORD length = 0;
    if (!::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &length)) return {};
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text))
        return {};
    std::wstring sid(text);
    ::LocalFree(text);
    return sid;
}

std::wstring wide(const std::string& name) {
    return std::wstring(name.begin(), name.end());
}

// Whether the pipe's owner is `sid`: a pipe another user made first is not
// told anything.
bool ownedBy(HANDLE pipe, const std::wstring& sid) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    bool same = false;
    wchar_t* text = nullptr;
    if (owner && ::ConvertSidToStringSidW(owner, &text)) {
        same = sid == text;
        ::LocalFree(text);
    }
    ::LocalFree(descriptor);
    return same;
}

// Waits for an overlapped operation for at most `milliseconds`; cancels it
// when it does not end in time. The bytes moved, or no value.
std::optional<DWORD> finish(HANDLE file, OVERLAPPED& operation, DWORD milliseconds) {
    DWORD moved = 0;
    if (::WaitForSingleObject(operation.hEvent, milliseconds) != WAIT_OBJECT_0) {
        ::CancelIoEx(file, &operation);
        (void)::GetOverlappedResult(file, &operation, &moved, TRUE);
        return std::nullopt;
    }
    if (!::GetOverlappedResult(file, &operation, &moved, FALSE)) return std::nullopt;
    return moved;
}

// Starts an overlapped read or write; true while it runs or has ended well.
bool started(BOOL result) {
    return result || ::GetLastError() == ERROR_IO_PENDING;
}

bool exchange(const std::wstring& path, const std::wstring& sid) {
    // The listener learns who we are, but may not act as us.
    OwnedHandle pipe(::CreateFileW(
        path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
        FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    if (!pipe.valid()) {
        if (::GetLastError() == ERROR_PIPE_BUSY) (void)::WaitNamedPipeW(path.c_str(), 200);
        return false;
    }
    if (!ownedBy(pipe.get(), sid)) return false;
    OwnedHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event.valid()) return false;
    OVERLAPPED operation{};
    operation.hEvent = event.get();
    if (!started(::WriteFile(pipe.get(), ChannelRequest.data(), DWORD(ChannelRequest.size()),
                             nullptr, &operation)) ||
        finish(pipe.get(), operation, ReplyMilliseconds) != DWORD(ChannelRequest.size()))
        return false;
    std::string reply;
    while (reply.size() < ChannelReply.size()) {
        char bytes[ChannelLineLimit];
        operation = OVERLAPPED{};
        operation.hEvent = event.get();
        if (!started(::ReadFile(pipe.get(), bytes, DWORD(ChannelReply.size() - reply.size()),
                                nullptr, &operation)))
            return false;
        const std::optional<DWORD> n = finish(pipe.get(), operation, ReplyMilliseconds);
        if (!n || *n == 0) return false;
        reply.append(bytes, *n);
    }
    return reply == ChannelReply;
}

}  // namespace

std::optional<std::string> runningCopyChannelName(const Text& appDir) {
    OwnedHandle folder(::CreateFileW(widePath(appDir).c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!folder.valid() || !::GetFileInformationByHandle(folder.get(), &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    const std::wstring sid = userSid();
    if (sid.empty()) return std::nullopt;
    char identity[64];
    std::snprintf(identity, sizeof identity, "%08lx-%08lx%08lx", info.dwVolumeSerialNumber,
                  info.nFileIndexHigh, info.nFileIndexLow);
    // The pipe names are one space for the whole machine: the user's SID
    // keeps two users' names apart.
    return "\\\\.\\pipe\\tornelle-" + std::string(sid.begin(), sid.end()) + "-" + identity;
}

bool askRunningCopyToFront(const std::string& name) {
    const std::wstring sid = userSid();
    const auto until = Clock::now() + TryFor;
    do {
        if (exchange(wide(name), sid)) return true;
        std::this_thread::sleep_for(TryPause);
    } while (Clock::now() < until);
    return false;
}

struct RunningCopyListener::State {
    enum class Phase { Resting, Connecting, Reading, Closing };

    std::wstring path;
    std::wstring sid;
    OwnedHandle event;
    OwnedHandle pipe;
    OVERLAPPED operation{};
    bool inFlight = false;  // `operation` was started and has not been looked at since
    bool failed = false;    // a read failed at once: the next step lets the peer go
    Phase phase = Phase::Resting;
    char bytes[ChannelLineLimit];
    std::string line;
    Clock::time_point deadline;
    std::optional<Clock::time_point> retryAt;

    // Whether a pipe of this name is there already (made by someone else:
    // ours is closed before it is made again).
    bool taken() const {
        return ::WaitNamedPipeW(path.c_str(), 1) || ::GetLastError() != ERROR_FILE_NOT_FOUND;
    }

    bool createPipe() {
        // Owned by the user, who alone may open it; the first instance of
        // its name, so that a pipe another made first is seen, not joined
        // (asked first as well: not every system honours the flag).
        if (taken()) return false;
        const std::wstring sddl = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                    &descriptor, nullptr))
            return false;
        SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
        pipe.reset(::CreateNamedPipeW(
            path.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
            ChannelLineLimit, ChannelLineLimit, 0, &attributes));
        ::LocalFree(descriptor);
        return pipe.valid();
    }

    void rest() {
        pipe.reset();
        phase = Phase::Resting;
        ::ResetEvent(event.get());
        retryAt = Clock::now() + RetryPause;
    }

    void fresh() {
        operation = OVERLAPPED{};
        operation.hEvent = event.get();
        ::ResetEvent(event.get());
    }

    // Whether an operation was started; one that failed at once is not
    // (and sets no event).
    bool track(BOOL result) {
        inFlight = started(result);
        return inFlight;
    }

    // Waits for the next peer.
    void connectNext() {
        for (int tries = 0; tries < 4; ++tries) {
            fresh();
            phase = Phase::Connecting;
            if (track(::ConnectNamedPipe(pipe.get(), &operation))) return;
            const DWORD error = ::GetLastError();
            if (error == ERROR_PIPE_CONNECTED) {  // came before the call
                beginReading();
                return;
            }
            if (error != ERROR_NO_DATA) break;  // NO_DATA: came and went
            ::DisconnectNamedPipe(pipe.get());
        }
        rest();
    }

    void beginReading() {
        line.clear();
        deadline = Clock::now() + ChannelLineTime;
        phase = Phase::Reading;
        readMore();
    }

    // Lets the peer go, cutting off what it still does, and waits for the
    // next.
    void endPeer() {
        if (inFlight) {
            inFlight = false;
            ::CancelIoEx(pipe.get(), &operation);
            // A cancel that does not end is given up with the pipe itself.
            if (::WaitForSingleObject(event.get(), 1000) != WAIT_OBJECT_0) {
                rest();
                return;
            }
        }
        ::DisconnectNamedPipe(pipe.get());
        connectNext();
    }

    void readMore() {
        fresh();
        // While closing, what the peer still sends is read and dropped.
        const DWORD room =
            phase == Phase::Reading ? DWORD(ChannelLineLimit - line.size()) : DWORD(sizeof bytes);
        if (!track(::ReadFile(pipe.get(), bytes, room, nullptr, &operation))) {
            failed = true;
            ::SetEvent(event.get());
        }
    }

    void reply() {
        OwnedHandle written(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        OVERLAPPED writing{};
        writing.hEvent = written.get();
        if (written.valid() && started(::WriteFile(pipe.get(), ChannelReply.data(),
                                                   DWORD(ChannelReply.size()), nullptr, &writing)))
            (void)finish(pipe.get(), writing, WriteMilliseconds);
    }

    // One step of the peer's conversation, its last operation having ended.
    void step(const std::function<void()>& bringToFront) {
        if (std::exchange(failed, false)) {
            endPeer();
            return;
        }
        DWORD moved = 0;
        const bool ok = ::GetOverlappedResult(pipe.get(), &operation, &moved, FALSE);
        inFlight = false;
        switch (phase) {
            case Phase::Resting:
                return;
            case Phase::Connecting:
                if (ok) {
                    beginReading();
                } else {
                    endPeer();
                }
                return;
            case Phase::Reading:
                if (!ok || moved == 0) {
                    endPeer();
                    return;
                }
                line.append(bytes, moved);
                switch (lineState(line, ChannelLineLimit)) {
                    case LineState::Partial:
                        readMore();
                        return;
                    case LineState::Request:
                        bringToFront();
                        reply();
                        // The peer reads the reply, then closes its end:
                        // letting it go before would throw the reply away.
                        phase = Phase::Closing;
                        readMore();
                        return;
                    case LineState::Refused:
                        endPeer();
                        return;
                }
                return;
            case Phase::Closing:
                if (ok && moved > 0) {
                    readMore();
                } else {
                    endPeer();
                }
                return;
        }
    }
};

RunningCopyListener::RunningCopyListener(std::string name) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = wide(name);
    s.sid = userSid();
    s.event.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!s.event.valid()) return;
    if (!s.sid.empty() && s.createPipe()) {
        s.connectNext();
    } else {
        s.rest();
    }
}

RunningCopyListener::~RunningCopyListener() {
    // Closing the pipe ends what it still does; `operation` outlives it.
    state_->pipe.reset();
}

bool RunningCopyListener::listening() const {
    return state_->pipe.valid();
}

std::intptr_t RunningCopyListener::waitHandle() const {
    return reinterpret_cast<std::intptr_t>(state_->event.get());
}

std::optional<std::chrono::milliseconds> RunningCopyListener::serve(
    const std::function<void()>& bringToFront) {
    State& s = *state_;
    if (!s.event.valid()) return std::nullopt;
    if (s.retryAt && Clock::now() >= *s.retryAt) {
        s.retryAt.reset();
        if (s.createPipe()) {
            s.connectNext();
        } else {
            s.rest();
        }
    }
    // A few steps at the most, so that a busy peer cannot hold the window.
    for (int i = 0; i < 8 && s.phase != State::Phase::Resting &&
                    ::WaitForSingleObject(s.event.get(), 0) == WAIT_OBJECT_0;
         ++i)
        s.step(bringToFront);
    const bool talking = s.phase == State::Phase::Reading || s.phase == State::Phase::Closing;
    if (talking && Clock::now() >= s.deadline) s.endPeer();
    std::optional<Clock::time_point> next = s.retryAt;
    if (s.phase == State::Phase::Reading || s.phase == State::Phase::Closing) next = s.deadline;
    if (!next) return std::nullopt;
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()));
}

}  // namespace tornelle
