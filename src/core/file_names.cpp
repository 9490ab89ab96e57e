/*
 * Builds and recognises temporary names from the same constants, so a change to the layout must
 * reach both functions, and filters and sorts folder listings.
 */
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
        // Names that differ only in case, such as "A" and "a", still get a fixed order, which
        // std::sort would not promise for equal elements.
        return a < b;
    });
}

namespace {

constexpr char16_t HexDigits[] = u"0123456789abcdef";
constexpr std::size_t TempDigits = 16;

}  // namespace

Text tempFileName(TextView name) {
    Text result = Text(TempFilePrefix) + Text(name) + u'-';
    std::uint64_t bits = systemRandom64();
    // Each digit takes the lowest 4 bits, so 16 digits use up all 64 random bits.
    for (std::size_t i = 0; i < TempDigits; ++i, bits >>= 4) result += HexDigits[bits & 15];
    return result;
}

bool isTempFileName(TextView candidate, bool (*replaced)(TextView name)) {
    const TextView prefix(TempFilePrefix);
    const std::size_t fixed = prefix.size() + 1 + TempDigits;
    // Also refuses an empty name part, and keeps the subtractions below from wrapping.
    if (candidate.size() <= fixed || !candidate.starts_with(prefix)) return false;
    const TextView digits = candidate.substr(candidate.size() - TempDigits);
    if (candidate[candidate.size() - TempDigits - 1] != u'-' ||
        digits.find_first_not_of(HexDigits) != TextView::npos)
        return false;
    return replaced(candidate.substr(prefix.size(), candidate.size() - fixed));
}

}  // namespace tornelle
