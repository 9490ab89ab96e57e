// What a save that missed data.dat leaves beside it and says of it.
#pragma once

#include "core/text.h"
#include "support/temp_dir.h"

namespace tornelle::test {

// The name of the copy that a save which missed data.dat makes, at the fake
// clock's time.
inline constexpr char UnsavedName[] = "data.dat.unsaved-20261222-093015";
// The end of its report when no copy could be made either.
inline constexpr TextView NoCopy =
    u"全データを別のファイルに保存することもできなかったため、"
    u"今回の変更は画面の中にだけあります。";
inline Text keptIn(const TempDir& dir, const char* name = UnsavedName) {
    return u"画面のとおりの全データを次のファイルに保存しました。\r\n" + dir.shown(fromUtf8(name));
}

}  // namespace tornelle::test
