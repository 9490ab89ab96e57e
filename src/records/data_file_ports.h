// What the procedures of data.dat use: the state, the dialogs that tell the
// user and the clock that stamps the copies kept beside the file. A window's
// context holds them, so it serves where these are asked for.
#pragma once

#include "core/context.h"

namespace tornelle {

struct DataFilePorts {
    AppState& state;
    Dialogs& dialogs;
    Clock& clock;

    DataFilePorts(AppState& s, Dialogs& d, Clock& c) : state(s), dialogs(d), clock(c) {}
    template <class Controls>
    DataFilePorts(const BasicContext<Controls>& ctx)
        : DataFilePorts(ctx.state, ctx.dialogs, ctx.clock) {}
};

}  // namespace tornelle
