// Writes the folder it finds itself in, as UTF-8, to program_folder.txt in
// that folder: a test copies it to a folder of its choosing and runs it.
#include "core/file_io.h"
#include "core/program_folder.h"

int main() {
    const tornelle::Text folder = tornelle::programFolder();
    const tornelle::WriteResult result = tornelle::replaceWholeFile(
        tornelle::withTrailingSeparator(folder) + u"program_folder.txt", tornelle::toUtf8(folder));
    return result.status == tornelle::FileStatus::Ok ? 0 : 1;
}
