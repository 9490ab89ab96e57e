// What the procedures of data.dat use: the state, the dialogs that tell the
// user, the clock that stamps the copies kept beside the file and the file
// faults of a test. A window's context holds them, so it serves where these
// are asked for.
#pragma once

#include "core/context.h"

namespace tornelle {

struct DataFilePorts {
    AppState& state;
    Dialogs& dialogs;
    Clock& clock;
    FileFaults& faults;

    DataFilePorts(AppState& s, Dialogs& d, Clock& c, FileFaults& f = noFileFaults())
        : state(s), dialogs(d), clock(c), faults(f) {}
    template <class Controls>
    DataFilePorts(const BasicContext<Controls>& ctx)
        : DataFilePorts(ctx.state, ctx.dialogs, ctx.clock, ctx.fileFaults) {}
};

}  // namespace tornelle
