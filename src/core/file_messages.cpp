#include "core/file_messages.h"

namespace tornelle {

TextView readFailureReason(ReadFailure failure) {
    switch (failure) {
        case ReadFailure::NoPermission:
            return u"読み取りの権限がありません";
        case ReadFailure::Folder:
            return u"ファイルではなくフォルダーです";
        case ReadFailure::NotAFile:
            return u"通常のファイルではありません(デバイスやFIFOなど)";
        case ReadFailure::IoError:
            return u"読み取り中に入出力エラーが起きました";
        case ReadFailure::TooLarge:
            return u"ファイルが大きすぎます(64MiBまで)";
        case ReadFailure::OutOfMemory:
            return u"メモリが足りません";
        case ReadFailure::Sealed:
            return u"暗号化されたファイルを開けませんでした";
        case ReadFailure::None:
        case ReadFailure::Other:
            break;
    }
    return u"ファイルを開けませんでした";
}

// A lock file in the wrong place is named as a file that cannot be read.
TextView lockFailureReason(LockFailure failure) {
    switch (failure) {
        case LockFailure::Link:
            return u"ファイルではなくリンクです";
        case LockFailure::Folder:
            return readFailureReason(ReadFailure::Folder);
        case LockFailure::NotAFile:
            return readFailureReason(ReadFailure::NotAFile);
        case LockFailure::NoPermission:
            return u"開く権限がありません";
        case LockFailure::NoLocking:
            return u"この場所のファイルはロックできません";
        case LockFailure::None:
        case LockFailure::Other:
            break;
    }
    return readFailureReason(ReadFailure::Other);
}

}  // namespace tornelle
