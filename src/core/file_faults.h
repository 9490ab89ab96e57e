// The steps of reading and writing a file that a failing or full disk, or
// a network file system, can make fail. The file module asks a FileFaults
// before each of them: the program's fails none; a test's fails the step it
// is set to, so that the program's answer to each failure runs on every
// system without a broken disk.
#pragma once

namespace tornelle {

enum class FileStep {
    Read,         // reading a file's bytes, as EIO
    Write,        // writing the new file's bytes, as ENOSPC
    CloseFile,    // closing the new file (on POSIX after it took the name)
    FlushFolder,  // flushing the new name to the disk, once it holds the file
};

class FileFaults {
  public:
    virtual ~FileFaults() = default;
    // Whether this step fails.
    [[nodiscard]] virtual bool fails(FileStep step) = 0;
};

// Fails nothing: the system as it is.
FileFaults& noFileFaults();

}  // namespace tornelle
