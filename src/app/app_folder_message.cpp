#include "app/app_folder_message.h"

#include "core/shown_path.h"

namespace tornelle {
namespace {

// Why, in the user's words; the folders it names are the user's own paths.
Text reason(const AppFolderChoice& choice) {
    constexpr TextView OthersTail =
        u"パスワードを守るため、自分だけが書き込めるフォルダーでなければ使いません。";
    switch (choice.refusal) {
        case FolderRefusal::None:
            break;
        case FolderRefusal::NoDataFolder:
            return u"環境変数(XDG_DATA_HOME、HOME、Windows では LOCALAPPDATA)が"
                   u"データフォルダーの場所を示していません。";
        case FolderRefusal::CannotCreate:
            return u"フォルダー[" + shownPath(choice.detail) + u"]を作成できません。";
        case FolderRefusal::NotAFolderOnTheWay:
            return u"途中の[" + shownPath(choice.detail) + u"]がフォルダーではありません。";
        case FolderRefusal::NotAFolder:
            return u"同じ名前のものがありますが、フォルダーではありません。";
        case FolderRefusal::LinkOfAnotherUser:
            return (choice.detail.empty() ? Text() : u"[" + shownPath(choice.detail) + u"]は") +
                   u"ほかのユーザーが作ったシンボリックリンクです。" + Text(CRLF) +
                   Text(OthersTail);
        case FolderRefusal::OwnedByAnotherUser:
            return (choice.detail.empty() ? Text(u"このフォルダー") : u"[" + choice.detail + u"]") +
                   u"の所有者はほかのユーザーです。" + Text(CRLF) + Text(OthersTail);
        case FolderRefusal::OpenToOthers:
            return u"ほかのユーザーもこのフォルダーに書き込めます。" + Text(CRLF) +
                   Text(OthersTail);
        case FolderRefusal::OpenToGroup:
            return u"グループ[" + choice.detail +
                   u"]のほかのユーザーもこのフォルダーに書き込めます。" + Text(CRLF) +
                   Text(OthersTail);
    }
    return {};
}

}  // namespace

Text appFolderMessage(const AppFolderChoice& choice) {
    if (choice.refusal == FolderRefusal::None) return {};
    Text message = u"データフォルダーを使えないため、Tornelle を起動できません。" + Text(CRLF);
    if (!choice.folder.empty()) message += shownPath(choice.folder) + Text(CRLF);
    return message + reason(choice);
}

Text appFolderNote(const AppFolderChoice& choice, const Text& programFolder) {
    switch (choice.note) {
        case FolderNote::None:
            break;
        case FolderNote::FirstFallback:
            return u"プログラムのあるフォルダー[" + programFolder +
                   u"]には書き込めないため、データと設定は次のフォルダーに保存します。\r\n" +
                   choice.folder;
        case FolderNote::KeptFallback:
            return u"プログラムのあるフォルダー[" + programFolder +
                   u"]にはデータファイルがないため、これまでどおり次のフォルダーの"
                   u"データと設定を使います。\r\n" +
                   choice.folder +
                   u"\r\nプログラムのあるフォルダーで使うには、Tornelle を終了してから、"
                   u"このフォルダーの中身をそちらに移してください。";
    }
    return {};
}

}  // namespace tornelle
