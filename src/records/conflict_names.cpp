#include "records/conflict_names.h"

#include <algorithm>

namespace tornelle {

namespace {

bool isDigit(char16_t u) {
    return u >= u'0' && u <= u'9';
}
bool isUpperOrDigit(char16_t u) {
    return isDigit(u) || (u >= u'A' && u <= u'Z');
}
// The letters a computer's name is made of.
bool isComputerNameChar(char16_t u) {
    return isUpperOrDigit(u) || (u >= u'a' && u <= u'z') || u == u'-' || u == u'_';
}

// Takes `prefix` off the front of `text`; false when it is not there.
bool take(TextView& text, TextView prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes `count` characters that pass `test` off the front of `text`.
template <class Test>
bool takeRun(TextView& text, std::size_t count, Test test) {
    if (text.size() < count || !std::all_of(text.begin(), text.begin() + count, test)) return false;
    text.remove_prefix(count);
    return true;
}

// "20261231-170203".
bool takeTimeStamp(TextView& text) {
    return takeRun(text, 8, isDigit) && take(text, u"-") && takeRun(text, 6, isDigit);
}

bool allOf(TextView text, bool (*test)(char16_t)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

bool syncthingName(TextView middle) {
    return take(middle, u".sync-conflict-") && takeTimeStamp(middle) && take(middle, u"-") &&
           allOf(middle, isUpperOrDigit);
}

bool conflictedCopyName(TextView middle) {
    if (!take(middle, u" (") || !middle.ends_with(u")")) return false;
    return middle.find(u"conflicted copy") != TextView::npos ||
           middle.find(u"競合コピー") != TextView::npos;
}

bool computerName(TextView middle) {
    return take(middle, u"-") && allOf(middle, isComputerNameChar);
}

bool ownConflictName(TextView name, TextView dataFileName) {
    if (!take(name, dataFileName) || !take(name, u".conflict-") || !takeTimeStamp(name))
        return false;
    return name.empty() || (take(name, u"-") && allOf(name, isDigit));
}

}  // namespace

bool isConflictCopyName(TextView name, TextView dataFileName) {
    if (ownConflictName(name, dataFileName)) return true;
    const std::size_t dot = dataFileName.rfind(u'.');
    const TextView stem = dataFileName.substr(0, dot);
    const TextView suffix = dot == TextView::npos ? TextView() : dataFileName.substr(dot);
    if (!name.starts_with(stem) || !name.ends_with(suffix) ||
        name.size() <= stem.size() + suffix.size())
        return false;
    const TextView middle = name.substr(stem.size(), name.size() - stem.size() - suffix.size());
    return syncthingName(middle) || conflictedCopyName(middle) || computerName(middle);
}

}  // namespace tornelle
