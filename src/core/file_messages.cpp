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

}  // namespace tornelle
