// A folder on 9 March 2027 whose last backup was February's: the monthly
// backup is due.
#pragma once

#include "support/fakes.h"
#include "support/temp_dir.h"

namespace tornelle::test {

struct MarchStart {
    TempDir dir;
    FakeForm f;
    MarchStart() {
        f.state.AppDir = dir.appDir();
        f.clock.date = {2027, 3, 9};
        f.state.BackupMonth = u"202702";
    }
};

}  // namespace tornelle::test
