// The names of the files and folders the program keeps under AppDir.
#pragma once

#include "core/text.h"

namespace tornelle {

inline constexpr TextView SettingsFileName = u"init.ini";
inline constexpr TextView DataFileName = u"data.dat";
inline constexpr TextView AddressFileName = u"yubin.dat";
inline constexpr TextView DicFolderName = u"Dic";
inline constexpr TextView BackupFolderName = u"BK";
// The one file the program writes in Dic.
inline constexpr TextView SampleDictionaryName = u"sample.dic";

}  // namespace tornelle
