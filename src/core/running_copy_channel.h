// The local channel between copies of the program started on one folder:
// the copy that holds the folder listens, and a later copy asks it to bring
// its window to the front instead of opening a second one.
//
// Only the same user reaches it: on POSIX a Unix socket in a folder only the
// user may enter (and the peer's user checked on both ends), on Windows a
// named pipe only the user may open. A request is one short line that must
// come within a second; anything longer or slower is cut off.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/text.h"

namespace tornelle {

inline constexpr std::size_t ChannelLineLimit = 64;
inline constexpr std::chrono::milliseconds ChannelLineTime{1000};

// The channel's name for `appDir`: made of the folder's identity (device
// and inode; volume serial and file index), so every path to one folder,
// through links or a bind mount, gives the same name. No value when the
// folder cannot be looked at.
std::optional<std::string> runningCopyChannelName(const Text& appDir);

// Asks the copy that listens on `name` to bring its window to the front;
// true once it has said it did. Tries for a few seconds, as the holder may
// still be starting.
bool askRunningCopyToFront(const std::string& name);

class RunningCopyListener {
  public:
    explicit RunningCopyListener(std::string name);
    ~RunningCopyListener();
    RunningCopyListener(const RunningCopyListener&) = delete;
    RunningCopyListener& operator=(const RunningCopyListener&) = delete;

    bool listening() const;
    // What to watch: a descriptor that turns readable (POSIX) or an event
    // that is set (Windows) when serve() has work. The same for the
    // listener's whole life.
    std::intptr_t waitHandle() const;
    // Does what is ready without waiting: takes new connections, reads
    // their lines, and answers a request after calling `bringToFront`.
    // Returns how long until it must be called again even when nothing
    // turns ready (a line's time running out, a listen again after an
    // error); no value when only the handle matters.
    std::optional<std::chrono::milliseconds> serve(const std::function<void()>& bringToFront);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tornelle
