#include "core/settings.h"

#include "core/app_files.h"
#include "core/cp932.h"
#include "core/generator_codes.h"
#include "core/item_format.h"
#include "core/str_util.h"

namespace tornelle {

const TextView DefaultMemoText =
    u"汎用メモ欄\\n\\nTips:サイト名は重複できません。\\n\\nTips:"
    u"ラベルクリックで内容をクリップボードにコピーできます。\\n\\nTips:"
    u"身分詐称やなりすましに抵触しないよう、各々サイト様の規約の範囲内でご使用ください。";

namespace {

constexpr int FirstGenSetupRow = 1;
constexpr int LastGenSetupRow = 4;
constexpr int ReservedLines = 2;    // lines 3 and 4
constexpr int ReservedItems = 5;    // on each of them
constexpr int DiceCandidates = 10;  // the dice list holds at most ten entries
constexpr int TrailingLines = 2;
constexpr int TrailingItems = 10;  // on each of them

Text settingsPath(const AppState& state) {
    return state.AppDir + Text(SettingsFileName);
}

// Only entries that give a positive number are dice sizes worth keeping.
bool isDiceEntry(TextView entry) {
    return Str_Value(entry) > 0;
}

// The settings file is read as one stream of items: a line end parts items
// as a comma does. Once the end is reached every later read fails and its
// target keeps the value it had, so the grouped reads of the file come down
// to taking items one at a time.
class SettingsReader {
  public:
    explicit SettingsReader(TextView content) : items_(content) {}

    bool next(Cell& item) { return items_.read(item); }
    void skip(int count) {
        Cell ignored;
        for (int i = 0; i < count; ++i) items_.read(ignored);
    }
    void text(Text& target) {
        Cell item;
        if (items_.read(item)) target = cellText(item);
    }
    void number(long long& target) {
        Cell item;
        if (items_.read(item)) target = wholeValue(cellText(item));
    }
    // An empty item leaves the cell without a value, so that it is written
    // back as an empty item.
    void number(std::optional<long long>& target) {
        Cell item;
        if (!items_.read(item)) return;
        target = item ? std::optional<long long>(wholeValue(*item)) : std::nullopt;
    }
    void cell(Cell& target) { items_.read(target); }

  private:
    ItemReader items_;
};

void numberItem(LineWriter& line, const std::optional<long long>& value) {
    if (value)
        line.number(*value);
    else
        line.empty();
}

void emptyTextLine(LineWriter& line, int items, Text& out) {
    for (int i = 0; i < items; ++i) line.text(Text());
    line.finishInto(out);
}

// The items of the file before the memo, in their order.
void readUpToMemo(SettingsReader& read, Text& dicName, Text& backupMonth, long long& dirtyMode,
                  Text& filterText) {
    read.text(dicName);
    read.text(backupMonth);
    read.number(dirtyMode);
    read.text(filterText);
    read.skip(ReservedLines * ReservedItems);
}

// The memo of a settings file's text, in stored form.
Text memoOf(TextView content) {
    SettingsReader read(content);
    Text dicName, backupMonth, filterText, memo;
    long long dirtyMode = 0;
    readUpToMemo(read, dicName, backupMonth, dirtyMode, filterText);
    read.text(memo);
    return memo;
}

// Both machines of a synced folder write init.ini at closing, so the last
// to close would drop the other's memo: when someone else wrote the file
// since this run read it, a memo changed there is kept as well, under a line
// that names it, unless it is this run's own. This run's settings stand.
Text memoToSave(const AppState& state, FileFaults& faults) {
    const TextReadResult now = readTextFile(settingsPath(state), faults);
    if (now.status != FileStatus::Ok || now.identity == state.SettingsFileIdentity)
        return state.MemoText;
    return keptMemo(state.MemoText, state.SettingsFileMemo, memoOf(now.text));
}

}  // namespace

Text keptMemo(const Text& ours, const Text& base, const Text& theirs) {
    if (theirs == ours || theirs == base) return ours;
    if (ours == base) return theirs;
    const Text heading = u"■他の端末で書かれたメモ\\n";
    return ours.empty() ? heading + theirs : ours + u"\\n\\n" + heading + theirs;
}

namespace {

WindowSettings applyFirstRunDefaults(AppState& state, Clock& clock) {
    state.DicName = u"sample.dic";
    state.BackupMonth = yearMonthText(clock.today());
    state.DirtyMode = 1;
    state.MemoText = Text(DefaultMemoText);
    for (int row = FirstGenSetupRow; row <= LastGenSetupRow; ++row)
        state.GenSetup[row] = defaultGenSetupRow(row);
    return {.filterText = Text(), .diceEntries = {u"1", u"10", u"6"}};
}

}  // namespace

GenSetupRow defaultGenSetupRow(int row) {
    using namespace pattern;
    switch (row) {
        case 1:  // ID
            return {WordThenChars, Keep, 4, u"0123456789"};
        case 2:  // Pass
            return {CharsOnly, RandomCase, 8,
                    u"01234567890123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};
        case 3:  // Name
            return {CharsOnly, Keep, 4,
                    u"一二三上下大小中東西南北島市町村山谷岡野原川崎沢海池田井部木林森藤松竹梅桜桃"
                    u"本雪月花花鳥風月星春夏秋冬赤青白黒明昭男夫雄和一樹司志次治二介蔵三孝忠正斗信"
                    u"久秀英人平弘弥也幸之行吉良義郎亜愛秋明朝綾彩衣江絵恵枝央織香花夏果華姫子沙鈴"
                    u"奈菜音乃紀葉美実由夜代陽里理"};
        case 4:  // Etc
            return {CharsOnly, Keep, 11, u"0123456789"};
        default:
            return {};
    }
}

Text yearMonthText(const Date& date) {
    return zeroPadded(date.year, 4) + zeroPadded(date.month, 2);
}

SettingsLoad Ini_Load(AppState& state, Clock& clock) {
    TextReadResult file = readTextFile(settingsPath(state));
    state.SettingsUnreadable = file.status != FileStatus::Ok && file.status != FileStatus::Missing;
    if (file.status != FileStatus::Ok) {
        SettingsLoad defaults{applyFirstRunDefaults(state, clock), FileFailure::None};
        state.SettingsFileMemo = state.MemoText;
        if (state.SettingsUnreadable) {
            defaults.unreadable = file.failure;
            state.BackupMonth.clear();  // no month is known to be backed up
            state.SettingsAtStart = settingsText(state, defaults, Text(), state.MemoText);
        }
        return defaults;
    }
    state.SettingsFileUtf8 = file.encoding == TextEncoding::Utf8;
    SettingsReader read(file.text);
    SettingsLoad window;
    readUpToMemo(read, state.DicName, state.BackupMonth, state.DirtyMode, window.filterText);
    read.text(state.MemoText);
    state.SettingsFileIdentity = file.identity;
    state.SettingsFileMemo = state.MemoText;
    for (int row = FirstGenSetupRow; row <= LastGenSetupRow; ++row) {
        GenSetupRow& setup = state.GenSetup[row];
        read.number(setup.format);
        read.number(setup.conversion);
        read.number(setup.count);
        read.cell(setup.characters);
    }
    for (int i = 0; i < DiceCandidates; ++i) {
        Cell candidate;
        if (read.next(candidate) && isDiceEntry(cellText(candidate)))
            window.diceEntries.push_back(*candidate);
    }
    return window;
}

Text settingsText(const AppState& state, const WindowSettings& window, TextView backupMonth,
                  TextView memo) {
    Text content;
    LineWriter line;
    line.text(state.DicName).text(backupMonth).number(state.DirtyMode).finishInto(content);
    line.text(window.filterText).finishInto(content);
    for (int i = 0; i < ReservedLines; ++i) emptyTextLine(line, ReservedItems, content);
    line.text(memo).finishInto(content);
    for (int row = FirstGenSetupRow; row <= LastGenSetupRow; ++row) {
        const GenSetupRow& setup = state.GenSetup[row];
        numberItem(line, setup.format);
        numberItem(line, setup.conversion);
        numberItem(line, setup.count);
        line.cell(setup.characters).finishInto(content);
    }
    for (const Text& entry : window.diceEntries) {
        if (isDiceEntry(entry)) line.text(entry).finishInto(content);
    }
    for (int i = 0; i < TrailingLines; ++i) emptyTextLine(line, TrailingItems, content);
    return content;
}

IniSaveResult Ini_Save(AppState& state, const WindowSettings& window, FileFaults& faults) {
    IniSaveResult result;
    if (state.SettingsUnreadable) {
        // The backup month is the program's own; the rest the user changes.
        result.refused = true;
        result.alreadyThere =
            settingsText(state, window, Text(), state.MemoText) == state.SettingsAtStart;
        return result;
    }
    const Text memo = memoToSave(state, faults);
    Text content = settingsText(state, window, state.BackupMonth, memo);
    // Written as '?' rather than refused: the settings must reach the disk
    // at shut-down, and the caller tells the user what was replaced.
    result.replacedCharacters = replaceUnencodable(content);
    const TextWriteResult written =
        replaceTextFile(settingsPath(state), content, FileAccess::KeepMode, faults);
    result.status = written.status;
    if (written.written) {
        // This run's own version now, the other machine's memo included: a
        // later closing (the first was refused) finds no one else's.
        state.SettingsFileIdentity = *written.written;
        state.SettingsFileMemo = memo;
        state.MemoText = memo;
    }
    if (result.status != TextWriteStatus::Ok) {
        const TextReadResult there = readTextFile(settingsPath(state), faults);
        result.alreadyThere = there.status == FileStatus::Ok && there.text == content;
    }
    return result;
}

}  // namespace tornelle
