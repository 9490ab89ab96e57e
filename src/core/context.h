// What a procedure works on: the state record, the controls it uses and the
// platform. Each library names the controls its procedures use; a window's
// control set is made of those sets, so its context serves them all.
#pragma once

#include <concepts>

#include "core/app_state.h"
#include "core/instance_lock.h"
#include "core/ports.h"

namespace tornelle {

// The window sets every control before the first procedure runs, and none
// is ever null.
template <class Controls>
struct BasicContext {
    AppState& state;
    Controls& form;
    Dialogs& dialogs;
    Clock& clock;
    RandomSource& random;
    Clipboard* clipboard = nullptr;
    // Held from start-up on while the folder is ours; none: no locking.
    InstanceLock* folderLock = nullptr;
    // What makes file steps fail in a test; the program's fails none.
    FileFaults& fileFaults = noFileFaults();

    // The same context over the part of the controls a library uses.
    template <class Part>
    requires(std::derived_from<Controls, Part> && !std::same_as<Controls, Part>)
    operator BasicContext<Part>() const {
        return {state, form, dialogs, clock, random, clipboard, folderLock, fileFaults};
    }
};

}  // namespace tornelle
