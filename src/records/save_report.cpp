#include "records/save_report.h"

#include "core/file_messages.h"
#include "core/shown_path.h"

namespace tornelle {

namespace {

constexpr TextView SaveFailedMessage = u"データファイルの保存に失敗しました。";

// Why the table did not reach data.dat.
Text failureLine(const SaveOutcome& outcome, SaveKind kind) {
    switch (outcome.failure) {
        case SaveFailure::None:
            break;
        case SaveFailure::NoBytes:
        case SaveFailure::WriteFailed:
            return Text(SaveFailedMessage);
        case SaveFailure::UnreadableAtStart:
            return u"起動時に読み込めなかったデータファイルを守るため、保存しませんでした。\r\n" +
                   shownPath(outcome.dataFile) + u"\r\nファイルは元のままです。";
        case SaveFailure::UnreadableNow:
            return unreadableDataFileMessage(outcome.dataFile, outcome.unread,
                                             u"保存しませんでした。");
        case SaveFailure::TooLarge:
            return u"データファイルが64MiBを超えて次回の起動時に読み込めなくなるため、"
                   u"保存しませんでした。";
        case SaveFailure::OutsideNotKept:
            return u"データファイルが他のプログラムによって変更されていますが、"
                   u"その内容を別のファイルに残せなかったため、保存を取りやめました。\r\n" +
                   shownPath(outcome.dataFile);
        case SaveFailure::Utf8OriginalNotKept:
            return u"データファイルはUTF-8で書かれていますが、その内容を別のファイルに"
                   u"残せなかったため、保存を取りやめました。\r\n" +
                   shownPath(outcome.dataFile);
        case SaveFailure::OpenFailed:
            return kind == SaveKind::Removal ? u"予期せぬエラー"
                                             : u"データファイルが開けませんでした。";
    }
    return Text();
}

// What data.dat holds now.
TextView heldLine(DataFileHolds holds) {
    switch (holds) {
        case DataFileHolds::Unsaid:
            break;
        case DataFileHolds::LastSave:
            return u"ファイルは前回保存した内容のままです。";
        case DataFileHolds::LastSaveAndLine:
            return u"ファイルは前回保存した内容の末尾に、新しいデータの1行を加えたものです。";
        case DataFileHolds::OutsideVersion:
            return u"ファイルは他のプログラムが変更した内容のままです。";
        case DataFileHolds::Gone:
            return u"ファイルは他のプログラムによって削除されたままです。";
    }
    return {};
}

// Where the table is.
Text keptLine(TableKept kept, const Text& copy) {
    switch (kept) {
        case TableKept::InNewCopy:
            return u"画面のとおりの全データを次のファイルに保存しました。\r\n" + shownPath(copy);
        case TableKept::InEarlierCopy:
            return u"画面のとおりの全データは、先に保存した次のファイルにあります。\r\n" +
                   shownPath(copy);
        case TableKept::InDataFile:
        case TableKept::Nowhere:
            break;
    }
    return u"全データを別のファイルに保存することもできなかったため、"
           u"今回の変更は画面の中にだけあります。";
}

}  // namespace

Text saveReport(const SaveOutcome& outcome, SaveKind kind) {
    const Text lineEnd(CRLF);
    Text report = failureLine(outcome, kind);
    if (outcome.holds != DataFileHolds::Unsaid) report += lineEnd + Text(heldLine(outcome.holds));
    return report + lineEnd + keptLine(outcome.kept, outcome.copy);
}

Text unconfirmedNote(const SaveOutcome& outcome) {
    if (!outcome || !outcome.unconfirmed) return Text();
    return u"データファイルに保存しましたが、ディスクに届いたかを確かめられませんでした。\r\n" +
           shownPath(outcome.dataFile);
}

Text withUnconfirmedNote(Text message, const SaveOutcome& outcome) {
    const Text note = unconfirmedNote(outcome);
    return note.empty() ? message : message + Text(CRLF) + note;
}

Text conflictCopyNotice(const Text& copy) {
    return u"データファイルが他のプログラムによって変更されていました。\r\n"
           u"その内容を次のファイルに残してから保存します。\r\n" +
           shownPath(copy);
}

Text unreadableDataFileMessage(const Text& dataFile, FileFailure failure, TextView what) {
    return u"データファイルを読み込めませんでした。\r\n" + shownPath(dataFile) + u"\r\n(" +
           Text(readFailureReason(failure)) + u")\r\n中身を守るため、" + Text(what);
}

}  // namespace tornelle
