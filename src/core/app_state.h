// The one application state record, alive for the whole run. Before
// start-up every text is empty, every number 0, every flag false and every
// cell holds no value.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/file_identity.h"
#include "core/sealed_file.h"
#include "core/text.h"

namespace tornelle {

inline constexpr int FieldCount = 9;  // Site, ID, Pass, Name, Etc, Birth, Add, Num, Memo
inline constexpr int SiteRows = 502;  // rows 0..501
inline constexpr int MaxRowsInUse = 501;
inline constexpr int DicSlots = 7001;  // slot 7000 is never written
inline constexpr int MaxDicWords = 7000;
inline constexpr int AddSlots = 501;
inline constexpr int MaxAddLines = 301;

enum Field : int { Site = 0, ID, Pass, Name, Etc, Birth, Add, Num, Memo };

// One row of the record table: fields 0..8 (the table's two further slots
// per row are never read or written, so they are not kept).
struct SiteRecord {
    std::array<Cell, FieldCount> field;
    // Set by a removal: the row is a hole, which no save writes, though Num
    // and Memo keep their text.
    bool removed = false;
};

// What this run last saw of data.dat when it read or wrote it.
enum class DataFileSeen {
    Nothing,     // neither read nor written yet
    Absent,      // missing at start
    Present,     // DataFileIdentity tells that version from others
    Unreadable,  // there but not readable at start: no save may touch it
};

// One row of the generator settings; a cell with no value counts as 0 or
// the empty text.
struct GenSetupRow {
    std::optional<long long> format;      // column 0
    std::optional<long long> conversion;  // column 1
    std::optional<long long> count;       // column 2
    Cell characters;                      // column 3
};

struct AppState {
    Text AppDir;  // always ends with the path separator
    Text DicName;
    Text BackupMonth;
    long long DirtyMode = 0;
    Text MemoText;  // stored form: CR LF as backslash-n
    // init.ini as this run last read or wrote it (an empty identity: it was
    // not there) and the memo it held, or the first-run memo: a closing that
    // finds someone else's version keeps that version's memo too.
    FileIdentity SettingsFileIdentity;
    Text SettingsFileMemo;
    // The index of the trailing slot: rows 0..DataCount - 1 are in use (a
    // record, or a hole a removal or a move left), row DataCount is the
    // trailing slot, so every scan runs `row <= DataCount`. Grows by one
    // with each new site, never shrinks during a run.
    int DataCount = 0;
    bool Edited = false;
    bool OrderChanged = false;

    std::vector<SiteRecord> SiteData = std::vector<SiteRecord>(SiteRows);
    // The part of data.dat beyond the records the table can hold, from its
    // first unread item, as decoded text: every save writes it back after
    // the table's lines, so an oversized file loses nothing.
    Text DataOverflow;
    // Lets a save notice that someone else changed data.dat since.
    DataFileSeen DataFile = DataFileSeen::Nothing;
    FileIdentity DataFileIdentity;
    // The records of that version, in file order: what a merge of someone
    // else's version compares both sides with.
    std::vector<SiteRecord> DataFileBase;
    // data.dat was read with a lone CR ending its lines (and holds no LF):
    // a CR LF line appended to it would make the next start read it by LF.
    // Cleared once a save has rewritten it with CR LF ends.
    bool DataFileEndsLinesWithCr = false;
    // The sync engines' conflict copies of data.dat already offered in this
    // run, by file name: each is asked about once.
    std::vector<Text> OfferedConflictCopies;
    // The copy beside data.dat that the last save which missed data.dat
    // left, and the digest of its bytes: a save that misses again with the
    // same table makes no second copy.
    Text UnsavedCopyPath;
    std::uint64_t UnsavedCopyDigest = 0;
    // data.dat was read as UTF-8 (core/text_file.h) and its original is not
    // kept beside it yet: the first save that replaces it keeps it.
    bool DataFileUtf8 = false;
    // Such a file may give records that CP932 cannot hold: every save leaves
    // them out of data.dat and names them. The rest beyond the table loses
    // its ones at the load, which notes them here for that message; the
    // last message's list is not told again.
    bool DataUnstorable = false;
    std::vector<Text> UnstorableRest;
    std::vector<Text> UnstorableTold;
    // init.ini was read as UTF-8: the shut-down keeps its original.
    bool SettingsFileUtf8 = false;
    // The key of the sealed files while encryption is on (core/sealing.h);
    // none: every file is plain.
    std::shared_ptr<const SealKey> Sealing;
    // memo.enc was there at start but did not open with the key: it is left
    // as it is, and the memo panel's text goes nowhere.
    bool MemoLeftSealed = false;
    // memo.enc as this run last read or wrote it (an empty identity: it was
    // not there) and the memo it held: a closing that finds the other
    // machine's version keeps that version's memo too, as for init.ini.
    FileIdentity MemoFileIdentity;
    Text MemoFileMemo;
    // Versions of data.enc found sealed under another passphrase (the
    // folder's file or a copy of it) whose passphrase was asked for in this
    // run, by ContentDigest: each is asked about once.
    std::vector<std::uint64_t> AskedSealedVersions;

    // init.ini was there but could not be read at start: the run shows the
    // first-run settings, and no save replaces the file. SettingsAtStart is
    // what those settings would write (without the backup month), so that
    // the closing tells only of changes this run made.
    bool SettingsUnreadable = false;
    Text SettingsAtStart;

    // Rows 1..4 (ID, Pass, Name, Etc); row 0 is unused.
    std::array<GenSetupRow, 5> GenSetup{};

    std::vector<Text> DicWords = std::vector<Text>(DicSlots);
    int DicCount = 0;

    std::vector<Text> AddList = std::vector<Text>(AddSlots);
    int AddCount = 0;
};

}  // namespace tornelle
