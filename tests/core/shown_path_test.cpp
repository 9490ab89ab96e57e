#include "core/shown_path.h"

#include <gtest/gtest.h>

#include "support/u8.h"

namespace tornelle {
namespace {

TEST(ShownPath, UsesTheSystemsSeparatorsAndDropsAFoldersLast) {
    // clang-format off
    const struct {
        Text path, shown;
    } cases[] = {
#ifdef _WIN32
        {u"C:/users/花子/Tornelle/data.dat.unsaved-20261222-093015",
         u"C:\\users\\花子\\Tornelle\\data.dat.unsaved-20261222-093015"},
        {u"C:/users/花子/AppData/Local/Tornelle/", u"C:\\users\\花子\\AppData\\Local\\Tornelle"},
        {u"//server/share/Tornelle/", u"\\\\server\\share\\Tornelle"},
        {u"C:/", u"C:\\"},
#else
        {u"/home/hanako/Tornelle/data.dat.unsaved-20261222-093015",
         u"/home/hanako/Tornelle/data.dat.unsaved-20261222-093015"},
        {u"/home/hanako/.local/share/Tornelle/", u"/home/hanako/.local/share/Tornelle"},
        {u"/", u"/"},
#endif
        {u"", u""},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(shownPath(c.path), c.shown) << test::u8(c.path);
}

}  // namespace
}  // namespace tornelle
