#include "core/file_messages.h"

namespace tornelle {

// A read follows links: one that stops it is a loop, said as any other
// file that did not open.
TextView readFailureReason(FileFailure failure) {
    switch (failure) {
        case FileFailure::NoPermission:
            return u"読み取りの権限がありません";
        case FileFailure::Folder:
            return u"ファイルではなくフォルダーです";
        case FileFailure::NotAFile:
            return u"通常のファイルではありません(デバイスやFIFOなど)";
        case FileFailure::IoError:
            return u"読み取り中に入出力エラーが起きました";
        case FileFailure::TooLarge:
            return u"ファイルが大きすぎます(64MiBまで)";
        case FileFailure::OutOfMemory:
            return u"メモリが足りません";
        case FileFailure::Sealed:
            return u"暗号化されたファイルを開けませんでした";
        case FileFailure::None:
        case FileFailure::HeldOpen:
        case FileFailure::Link:
        case FileFailure::NoLocking:
        case FileFailure::Other:
            break;
    }
    return u"ファイルを開けませんでした";
}

// A lock file in the wrong place is named as a file that cannot be read;
// one that another program holds as one we may not open.
TextView lockFailureReason(FileFailure failure) {
    switch (failure) {
        case FileFailure::Link:
            return u"ファイルではなくリンクです";
        case FileFailure::Folder:
        case FileFailure::NotAFile:
            return readFailureReason(failure);
        case FileFailure::NoPermission:
        case FileFailure::HeldOpen:
            return u"開く権限がありません";
        case FileFailure::NoLocking:
            return u"この場所のファイルはロックできません";
        case FileFailure::None:
        case FileFailure::IoError:
        case FileFailure::TooLarge:
        case FileFailure::OutOfMemory:
        case FileFailure::Sealed:
        case FileFailure::Other:
            break;
    }
    return readFailureReason(FileFailure::Other);
}

}  // namespace tornelle
