// What both ends of the running-copy channel say, and the listening end of
// each platform (running_copy_linux.cpp, running_copy_local_server.cpp).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string_view>

#include "ui/running_copy.h"

namespace tornelle {

inline constexpr std::string_view RunningCopyRequest = "front\n";
inline constexpr std::string_view RunningCopyReply = "shown\n";

// The holder may still be starting (its messages come before it listens).
inline constexpr int RunningCopyConnectTries = 20;
inline constexpr int RunningCopyTryPauseMilliseconds = 100;
inline constexpr int RunningCopyReplyMilliseconds = 3000;

// Accepts the requests on `channel` while it lives; calls `request` for
// each, before it replies.
class RunningCopyServer::Listener {
  public:
    Listener(const QString& channel, QObject* owner, std::function<void()> request);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool listening() const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tornelle
