// Windows has none of the POSIX ending signals: a windowed program is ended
// by the session's end, which Qt turns into its commit-data request (the
// ui saves there). Nothing is watched, and there is no file-size signal.
#include "core/ending_signals.h"

namespace tornelle {

int watchEndingSignals() {
    return -1;
}

void drainEndingSignals() {}

void unwatchEndingSignals() {}

void ignoreFileSizeSignal() {}

}  // namespace tornelle
