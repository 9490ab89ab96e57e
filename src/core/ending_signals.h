// The signals that end a program from outside (SIGTERM from a kill or a
// shut-down, SIGINT from Ctrl+C, SIGHUP from a closed terminal) are turned
// into a request the event loop sees: the handler only writes a byte to a
// pipe, which the loop watches.
#pragma once

namespace tornelle {

// Installs the handlers; returns the descriptor that becomes readable once
// one of the signals has come, or -1 when none could be made (the signals
// then keep their default handling).
int watchEndingSignals();
// Reads away what the handlers wrote.
void drainEndingSignals();
// Gives the signals their default handling back.
void unwatchEndingSignals();

// A write past a file-size limit then fails with an error the save reports,
// instead of SIGXFSZ ending the program part-way through the write.
void ignoreFileSizeSignal();

}  // namespace tornelle
