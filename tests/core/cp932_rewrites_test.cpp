#include "core/cp932_rewrites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/cp932.h"
#include "cp932_rewrite_folder.h"
#include "support/cp932_bytes.h"
#include "support/failing_files.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

// A file read as CP932, written back by the program as bytes that are
// valid UTF-8, reads back as CP932 at the next start: its text as written.
TEST(Cp932Rewrites, TheProgramsOwnRewriteReadsBackAsWritten) {
    struct Case {
        const char* name;
        void (*write)(const Folder&);
        std::string bytes;  // the file afterwards
    };
    // clang-format off
    const Case cases[] = {
        {"replaced", rewrite, Rewritten},
        {"a rewrite replaced again",
         [](const Folder& f) {
             rewrite(f);
             EXPECT_EQ(replaceTextFile(f.path, keptText() + u"\r\n").status, TextWriteStatus::Ok);
         },
         Kept + "\r\n"},
        {"a rewrite added to",
         [](const Folder& f) {
             rewrite(f);
             EXPECT_EQ(appendTextFile(f.path, u"\"a\"").status, TextWriteStatus::Ok);
         },
         Rewritten + "\"a\""},
        {"kept bytes added to a plain file",
         [](const Folder& f) {
             EXPECT_EQ(replaceTextFile(f.path, u"\"a\"").status, TextWriteStatus::Ok);
             EXPECT_EQ(appendTextFile(f.path, keptText()).status, TextWriteStatus::Ok);
         },
         "\"a\"\r\n" + Kept},
        {"a rewrite whose next write failed",
         [](const Folder& f) {
             rewrite(f);
             FailingFiles files;
             files.fail(FileStep::Write);
             EXPECT_NE(replaceTextFile(f.path, keptText() + keptText(), FileAccess::KeepMode,
                                       files).status,
                       TextWriteStatus::Ok);
         },
         Rewritten},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        f.dir.write("init.ini", Found);
        ASSERT_EQ(f.read().encoding, TextEncoding::Cp932);
        c.write(f);
        ASSERT_EQ(f.dir.read("init.ini"), c.bytes);
        ASSERT_EQ(textEncoding(c.bytes), TextEncoding::Utf8) << "by its bytes alone";
        const TextReadResult back = f.read();
        EXPECT_EQ(back.encoding, TextEncoding::Cp932);
        EXPECT_EQ(back.text, cp932Decode(c.bytes));
        EXPECT_TRUE(f.remembers());
    }
}

// An editor that saves the rewritten file as UTF-8 changes its bytes: the
// file is read as UTF-8 again, as any file an editor saved so.
TEST(Cp932Rewrites, AnEditorsLaterSaveIsReadAsUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        Text text;
    };
    // clang-format off
    const Case cases[] = {
        {"a character added", "\"\xC3\xA0\xE3\x81\x84\"\r\n", u"\"àい\"\r\n"},
        {"the same text with the mark", "\xEF\xBB\xBF" + Rewritten, u"\"à\"\r\n\"\"\r\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        f.dir.write("init.ini", Found);
        rewrite(f);
        f.dir.write("init.ini", c.bytes);
        const TextReadResult back = f.read();
        EXPECT_EQ(back.encoding, TextEncoding::Utf8);
        EXPECT_EQ(back.text, c.text);
    }
}

// The rewrite of one file is no other file's: the same bytes under another
// name, or written there by an editor, read as UTF-8.
TEST(Cp932Rewrites, IsRememberedForItsOwnFileOnly) {
    Folder f;
    rewrite(f);
    f.dir.write("data.dat", Rewritten);
    EXPECT_EQ(readTextFile(f.dir.appDir() + u"data.dat").encoding, TextEncoding::Utf8);
}

// Files that read as they were written leave no trace, and a rewrite's
// memory goes once its file is written in a form that reads as written.
TEST(Cp932Rewrites, FilesThatReadAsWrittenLeaveNoMemory) {
    using Write = TextWriteResult (*)(const Text&, TextView, FileAccess, FileFaults&);
    struct Case {
        const char* name;
        bool rewrittenFirst;
        Write write;
        Text text;
    };
    // clang-format off
    const Case cases[] = {
        {"CP932 replaced",                 false, replaceTextFile, u"\"あい\"\r\n"},
        {"CP932 added",                    false, appendTextFile,  u"\"あい\"\r\n"},
        {"ASCII replaced",                 false, replaceTextFile, u"\"a\"\r\n"},
        {"ASCII added",                    false, appendTextFile,  u"\"a\"\r\n"},
        {"kept bytes, not UTF-8, replaced", false, replaceTextFile, keptText() + cp932Decode("\xFF") + u"\r\n"},
        {"kept bytes, not UTF-8, added",   false, appendTextFile,  keptText() + cp932Decode("\xFF") + u"\r\n"},
        {"a rewrite replaced by CP932",    true,  replaceTextFile, u"\"あい\"\r\n"},
        {"a rewrite replaced by ASCII",    true,  replaceTextFile, u"\"a\"\r\n"},
        {"CP932 added to a rewrite",       true,  appendTextFile,  u"\"あい\"\r\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        if (c.rewrittenFirst) {
            rewrite(f);
            ASSERT_TRUE(f.remembers());
        }
        EXPECT_EQ(c.write(f.path, c.text, FileAccess::KeepMode, noFileFaults()).status,
                  TextWriteStatus::Ok);
        EXPECT_FALSE(f.remembers());
        EXPECT_EQ(f.read().encoding, TextEncoding::Cp932);
    }
}

}  // namespace
}  // namespace tornelle::test
