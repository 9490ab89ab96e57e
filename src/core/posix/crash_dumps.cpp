#include "core/crash_dumps.h"

#include <sys/resource.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace tornelle {

void keepMemoryOutOfDumps() {
    // The hard limit too, so that nothing started from here raises it again.
    const rlimit none{0, 0};
    (void)::setrlimit(RLIMIT_CORE, &none);
#ifdef __linux__
    // A core_pattern that pipes to a handler ignores RLIMIT_CORE; it
    // honours this.
    (void)::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

}  // namespace tornelle
