#include "core/shown_path.h"

#include <algorithm>

#include "core/program_folder.h"

namespace tornelle {

Text shownPath(const Text& path) {
    Text shown = path;
    const bool root = shown.size() == 1 || (shown.size() == 3 && shown[1] == u':');
    if (!root && shown.size() > 1 && shown.back() == PathSeparator) shown.pop_back();
#ifdef _WIN32
    std::replace(shown.begin(), shown.end(), PathSeparator, u'\\');
#endif
    return shown;
}

}  // namespace tornelle
