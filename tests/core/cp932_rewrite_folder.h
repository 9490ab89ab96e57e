// A folder whose init.ini holds bytes that are CP932 and, once its memo is
// edited away, valid UTF-8 too: what the tests of remembered CP932 rewrites
// share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/cp932.h"
#include "core/text_file.h"
#include "support/cp932_bytes.h"
#include "support/temp_dir.h"

namespace tornelle::test {

// "ﾃ" and 0xA0, a byte that starts no CP932 character; as UTF-8 the two
// are "à".
inline const std::string Kept = "\xC3\xA0";
// What the program finds: the kept bytes, and a CP932 memo that no UTF-8
// reader takes.
inline const std::string Found = "\"" + Kept + "\"\r\n\"" + cp932(u"メモ") + "\"\r\n";
// The same with the memo edited away: valid UTF-8 now.
inline const std::string Rewritten = "\"" + Kept + "\"\r\n\"\"\r\n";

inline Text keptText() {
    return cp932Decode(Kept);
}

struct Folder {
    TempDir dir;
    Text path = dir.appDir() + u"init.ini";

    TextReadResult read() const {
        TextReadResult file = readTextFile(path);
        EXPECT_EQ(file.status, FileStatus::Ok);
        return file;
    }
    bool remembers() const { return dir.exists(".tornelle.cp932"); }
};

// The program's own rewrite, with the part that was not UTF-8 gone.
inline void rewrite(const Folder& f) {
    EXPECT_EQ(replaceTextFile(f.path, cp932Decode(Rewritten)).status, TextWriteStatus::Ok);
}

}  // namespace tornelle::test
