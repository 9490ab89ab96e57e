// One record of the site given, as a UTF-8 editor saves it and as the
// program writes it back, and the name the UTF-8 original is kept under.
#pragma once

#include <string>

#include "core/text.h"
#include "support/cp932_bytes.h"

namespace tornelle::test {

inline constexpr char Utf8Copy[] = "data.dat.utf8-20261222-093015";

inline std::string utf8Line(TextView site) {
    return toUtf8(u"\"" + Text(site) + u"\",\"id\",\"pw\",\"名前\",\"\",\"\",\"\",\"\",\"\"\r\n");
}
inline std::string cp932Line(TextView site) {
    return cp932(u"\"" + Text(site) + u"\",\"id\",\"pw\",\"名前\",\"\",\"\",\"\",\"\",\"\"\r\n");
}

}  // namespace tornelle::test
