// The program's memory holds passwords in the clear: a core file or a crash
// dump of it would write them to disk, where no one deletes them.
#pragma once

namespace tornelle {

// Called first thing at start. POSIX (Linux): no core file of any size, and
// the process is not dumpable, so no other process of the user may read
// its memory either. Windows: Windows Error Reporting shows no crash box
// and reports (with its dumps) nothing of this program.
void keepMemoryOutOfDumps();

}  // namespace tornelle
