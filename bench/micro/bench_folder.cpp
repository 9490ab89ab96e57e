#include "micro/bench_folder.h"

#include <cstdio>
#include <cstdlib>

#include "fixtures/full_capacity.h"
#include "support/temp_dir.h"

namespace tornelle::bench {

const Text& benchAppDir() {
    static const test::TempDir folder;
    static const Text appDir = [] {
        if (!writeBenchData(folder.appDir())) {
            std::fputs("cannot write the benchmark folder\n", stderr);
            std::exit(1);
        }
        return folder.appDir();
    }();
    return appDir;
}

}  // namespace tornelle::bench
