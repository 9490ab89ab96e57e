#include "generators/dictionary.h"

#include <cstddef>

#include "core/app_files.h"
#include "core/cp932.h"
#include "core/file_io.h"
#include "core/list_file.h"
#include "core/program_folder.h"
#include "core/text_file.h"

namespace tornelle {

const std::array<TextView, 81> SampleDictionaryLines{
    u"//computer",   u"MSDOS",   u"Microsoft", u"Windows",     u"Apple",    u"Macintosh",
    u"Unix",         u"Linux",   u"TRON",      u"MSX",         u"MSX2",     u"MSXturboR",
    u"PC8801mkIISR", u"PC9801",  u"PC9821",    u"X68000",      u"X68K",     u"FMTOWNS",
    u"FM7",          u"FM77",    u"DOSV",      u"FamilyBasic", u"X1",       u"CZ-8FB01",
    u"PC-E500",      u"PC486",   u"Woody",     u"ThinkPad",    u"Dynabook", u"Presario",
    u"//color",      u"Red",     u"Orange",    u"Yellow",      u"Green",    u"Blue",
    u"Purple",       u"Pink",    u"Black",     u"White",       u"Gold",     u"Silver",
    u"Aka",          u"Daidai",  u"Ki",        u"Midori",      u"Ao",       u"Murasaki",
    u"Momo",         u"Kuro",    u"Shiro",     u"Kin",         u"Gin",      u"//Animal",
    u"Beast",        u"Mouse",   u"Cat",       u"Lion",        u"Tiger",    u"Dog",
    u"Wolf",         u"Rabbit",  u"Fox",       u"Deer",        u"Horse",    u"Zebra",
    u"Cow",          u"Sheep",   u"Goat",      u"Pig",         u"Elephant", u"Koala",
    u"GiantPanda",   u"Bear",    u"Monkey",    u"Gorilla",     u"Bat",      u"Whale",
    u"Dolphin",      u"Grampus", u"Dragon",
};

namespace {

Text dictionaryFolder(const AppState& state) {
    return state.AppDir + Text(DicFolderName) + PathSeparator;
}

// Only a file name inside Dic may be opened: a name that could reach another
// folder fails like a file that cannot be opened. Dots elsewhere in a name
// ("my..dic") are the user's choice.
bool isPlainFileName(TextView name) {
    return !name.empty() && name != u"." && name != u".." &&
           name.find_first_of(TextView(u"/\\\0", 3)) == TextView::npos;
}

// The file's bytes: they are decoded a line at a time, straight into the
// word table.
ReadResult openDictionary(const AppState& state, TextView name) {
    if (!isPlainFileName(name))
        return {FileStatus::OpenFailed, std::string(), {}, FileFailure::Other};
    return readWholeFile(dictionaryFolder(state) + Text(name));
}

void writeSampleDictionary(const AppState& state) {
    Text text;
    for (TextView line : SampleDictionaryLines) {
        text += line;
        text += CRLF;
    }
    // A failure shows when the sample is opened next; it is not reported.
    (void)replaceTextFile(dictionaryFolder(state) + Text(SampleDictionaryName), text);
}

// Words into slots 0, 1, ... in file order; the slots above keep what an
// earlier dictionary left there. A line is tested on its bytes, before it is
// decoded: line ends and "//" are the same bytes in CP932 and UTF-8, and
// never part of another character in either.
int storeWords(AppState& state, std::string_view bytes) {
    const bool utf8 = textEncoding(bytes) == TextEncoding::Utf8;
    if (utf8) bytes = withoutUtf8Mark(bytes);
    int counter = 0;
    forEachLine(bytes, [&](std::string_view line) {
        if (counter < MaxDicWords && isListEntry(line)) {
            Text& slot = state.DicWords[static_cast<std::size_t>(counter++)];
            if (utf8) {
                slot = fromUtf8(line);
                return;
            }
            slot.clear();  // keeps the slot's buffer when a dictionary is loaded again
            cp932DecodeAppend(line, slot);
        }
    });
    return counter;
}

}  // namespace

bool Dic_Load(GeneratorContext ctx, Text& name) {
    AppState& state = ctx.state;
    ReadResult file = openDictionary(state, name);
    if (file.status == FileStatus::Missing) {
        if (name != SampleDictionaryName) {
            ctx.dialogs.inform(u"辞書ファイル[" + name +
                               u"]のオープンに失敗しました。sample.dicに設定します。");
            name = Text(SampleDictionaryName);
        }
        file = openDictionary(state, name);
        if (file.status == FileStatus::Missing) {
            writeSampleDictionary(state);
            file = openDictionary(state, name);
        }
    }

    // A sample just written into an empty folder shows up in the list.
    if (ctx.form.File1->count() == 0) ctx.form.File1->refresh();

    const bool loaded = file.status == FileStatus::Ok;
    state.DicCount = loaded ? storeWords(state, file.bytes) : 0;
    state.DicName = name;
    return loaded;
}

void Dic_Set(GeneratorContext ctx) {
    FileList& list = *ctx.form.File1;
    if (list.selected() < 0) return;
    Text name = list.text(list.selected());
    // A file that could not be read is not confirmed as the one in use.
    if (Dic_Load(ctx, name))
        ctx.dialogs.inform(u"辞書[" + ctx.state.DicName + u"]をセットしました。");
    else
        ctx.dialogs.inform(u"辞書[" + ctx.state.DicName + u"]を読み込めませんでした。");
}

}  // namespace tornelle
