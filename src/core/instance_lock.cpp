// What the folder lock does alike on every system; the taking and the
// release are in the system's own side.
#include "core/instance_lock.h"

namespace tornelle {

InstanceLock::~InstanceLock() {
    release();
}

LockStatus InstanceLock::refused(FileFailure failure) {
    failure_ = failure;
    return LockStatus::Broken;
}

}  // namespace tornelle
