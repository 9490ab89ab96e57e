// What the two ends of the running-copy channel say to each other: one
// request line and one reply line, the same on every system.
#pragma once

#include <string>
#include <string_view>

namespace tornelle {

inline constexpr std::string_view ChannelRequest = "front\n";
inline constexpr std::string_view ChannelReply = "shown\n";

enum class LineState {
    Partial,  // no end of line yet, and room for more
    Request,  // the request, whole
    Refused,  // anything else, or too long
};

// `line` holds what a peer has sent so far; `limit` bounds it.
LineState lineState(std::string_view line, std::size_t limit);

}  // namespace tornelle
