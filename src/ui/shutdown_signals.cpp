/*
 * Turns activity on the watched signal descriptor into received(), draining it first so the
 * notifier does not fire again for the same signal.
 */
#include "ui/shutdown_signals.h"

#include "core/ending_signals.h"

namespace tornelle {

ShutdownSignals::ShutdownSignals() {
    const int watched = watchEndingSignals();
    if (watched < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(watched, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        drainEndingSignals();
        emit received();
    });
}

ShutdownSignals::~ShutdownSignals() {
    // The notifier must go before its descriptor is given up.
    notifier_.reset();
    unwatchEndingSignals();
}

}  // namespace tornelle
