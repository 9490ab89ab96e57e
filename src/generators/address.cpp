#include "generators/address.h"

#include <algorithm>
#include <cstddef>

#include "core/app_files.h"
#include "core/file_messages.h"
#include "core/item_format.h"
#include "core/list_file.h"
#include "core/text_file.h"

namespace tornelle {
namespace {

Text drawNumber(RandomSource& random, double k) {
    return numberText(randomBelow(random, k));
}

// The block numbers after the address line, by a drawn kind 0 to 4.
Text numberPart(RandomSource& random) {
    switch (randomBelow(random, 5)) {
        case 0: {
            Text a = drawNumber(random, 9);
            return a + u"-" + drawNumber(random, 99);
        }
        case 1: {
            Text a = drawNumber(random, 999);
            return a + u"-" + drawNumber(random, 99);
        }
        case 2: {
            Text a = drawNumber(random, 20);
            Text b = drawNumber(random, 20);
            return a + u"-" + b + u"-" + drawNumber(random, 99);
        }
        case 3: {
            Text a = drawNumber(random, 9);
            Text b = drawNumber(random, 20);
            Text c = drawNumber(random, 20);
            Text d = drawNumber(random, 9);
            return a + u"-" + b + u"-" + c + u"-" + d + u"0" + drawNumber(random, 9);
        }
        default: {
            Text a = drawNumber(random, 99);
            return a + u"-" + drawNumber(random, 500);
        }
    }
}

TextView phonePrefix(long long k) {
    if (k <= 4) return u"050";
    if (k <= 10) return u"070";
    if (k <= 16) return u"080";
    if (k <= 18) return u"090";
    return u"0";
}

}  // namespace

void loadAddressList(GeneratorContext ctx) {
    AppState& state = ctx.state;
    const Text path = state.AppDir + Text(AddressFileName);
    TextReadResult file = readTextFile(path);
    if (file.status != FileStatus::Ok && file.status != FileStatus::Missing) {
        ctx.dialogs.inform(u"住所リストを読み込めませんでした。\r\n" + path + u"\r\n(" +
                           Text(readFailureReason(file.failure)) + u")");
    }
    if (file.status != FileStatus::Ok) {
        ctx.form.Command1[Add]->setVisible(false);
        ctx.form.Command1[Num]->setVisible(false);
        state.AddCount = 0;
        return;
    }
    ItemReader reader(file.text);
    int counter = 0;
    Cell item;
    while (reader.read(item)) {
        const Text& line = cellText(item);
        if (counter < MaxAddLines && isListEntry(TextView(line))) {
            state.AddList[static_cast<std::size_t>(counter++)] = line;
        }
        item.reset();
    }
    state.AddCount = counter;
}

Text Make_Add(const AppState& state, RandomSource& random) {
    long long i = randomBelow(random, state.AddCount);
    long long last = static_cast<long long>(state.AddList.size()) - 1;
    Text line = state.AddList[static_cast<std::size_t>(std::clamp(i, 0LL, last))];
    return line + numberPart(random);
}

// Each appended digit follows a re-seed from the clock.
Text Make_Tel(RandomSource& random, Clock& clock) {
    Text digits(phonePrefix(randomBelow(random, 25)));
    if (digits.size() == 1) {
        digits += drawNumber(random, 10);
        digits += drawNumber(random, 10);
    }
    while (digits.size() <= 11) {
        random.reseed(clock.reading());
        digits += drawNumber(random, 10);
    }
    // Characters 1-3, 4-7 and 9-12: the eighth never shows.
    return digits.substr(0, 3) + u"-" + digits.substr(3, 4) + u"-" + digits.substr(8, 4);
}

}  // namespace tornelle
