// A listener of the running copy's channel for the channel's tests, with a
// session runtime folder of its own on POSIX.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "core/running_copy_channel.h"
#include "support/temp_dir.h"

namespace tornelle::test {

// A listener of its own folder, served on this thread as the window's event
// loop serves it, while a peer runs on another.
struct ServedListener {
    TempDir folder;
#ifndef _WIN32
    TempDir runtime;
    std::string savedRuntime;
    bool hadRuntime = false;
#endif
    std::string name;
    std::unique_ptr<RunningCopyListener> listener;
    int shown = 0;

    explicit ServedListener(bool start = true) {
#ifndef _WIN32
        // The session's runtime folder is the test's own.
        std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
        if (const char* value = std::getenv("XDG_RUNTIME_DIR")) {
            hadRuntime = true;
            savedRuntime = value;
        }
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
#endif
        name = runningCopyChannelName(folder.appDir()).value_or("");
        if (start) listener = std::make_unique<RunningCopyListener>(name);
    }
    ~ServedListener() {
        listener.reset();
#ifndef _WIN32
        if (hadRuntime) {
            ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
#endif
    }
    // Where a direct peer connects.
    std::string address() const {
#ifdef _WIN32
        return name;
#else
        return (runtime.path() / name).string();
#endif
    }
    void serveOnce() {
        (void)listener->serve([this] { ++shown; });
    }
    template <typename Peer>
    auto whileServing(Peer peer) {
        auto result = std::async(std::launch::async, peer);
        while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            serveOnce();
        return result.get();
    }
};

}  // namespace tornelle::test
