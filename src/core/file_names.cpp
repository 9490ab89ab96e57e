#include "core/file_names.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/system_random.h"

namespace tornelle {

bool isListedName(TextView name) {
    return !name.empty() && name.front() != u'.';
}

void sortFileNames(std::vector<Text>& names) {
    std::sort(names.begin(), names.end(), [](const Text& a, const Text& b) {
        Text lowerA = asciiLower(a);
        Text lowerB = asciiLower(b);
        if (lowerA != lowerB) return lowerA < lowerB;
        return a < b;
    });
}

Text tempFileName(TextView name) {
    static constexpr char16_t digits[] = u"0123456789abcdef";
    Text result = Text(TempFilePrefix) + Text(name) + u'-';
    std::uint64_t bits = systemRandom64();
    for (int i = 0; i < 16; ++i, bits >>= 4) result += digits[bits & 15];
    return result;
}

}  // namespace tornelle
