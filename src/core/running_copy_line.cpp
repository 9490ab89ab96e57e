/*
 * Sorts what a peer has sent by its first line feed; whatever follows that line feed is not looked
 * at.
 */
#include "core/running_copy_line.h"

namespace tornelle {

LineState lineState(std::string_view line, std::size_t limit) {
    const std::size_t end = line.find('\n');
    if (end == std::string_view::npos)
        return line.size() < limit ? LineState::Partial : LineState::Refused;
    return line.substr(0, end + 1) == ChannelRequest ? LineState::Request : LineState::Refused;
}

}  // namespace tornelle
