#include "generators/dice.h"

#include <cmath>

#include "core/str_util.h"

namespace tornelle {
namespace {

constexpr int MaxDiceEntries = 10;
constexpr TextView FrameOpen = u"[ ";
constexpr TextView FrameClose = u" ]";

// n goes to the top of the list; the first entry equal to it is dropped.
void moveToTop(ComboList& list, const Text& entry) {
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i) == entry) {
            list.remove(i);
            break;
        }
    }
    list.insert(0, entry);
    if (list.count() > MaxDiceEntries) list.remove(MaxDiceEntries);
}

// floor((n + 1) * r) in double, so that any n, however large, stays defined;
// numberText writes -0 (a negative n's top face) and the NaN of an infinite
// n times 0 as "0".
Text faceText(double n, double r) {
    return numberText(std::floor((n + 1) * r));
}

}  // namespace

void rollDice(GeneratorContext ctx) {
    ComboList& list = *ctx.form.Combo1;
    Button& button = *ctx.form.Command2;
    ctx.random.reseed(ctx.clock.reading());

    const double n = Str_Value(list.text());
    if (n == 0) {
        button.setCaption(u"0");
        return;
    }
    moveToTop(list, numberText(n));

    const long long frames = randomBelow(ctx.random, 180) + 10 + 1;
    // One caption buffer for all the frames: a roll shows up to 190 of them.
    Text caption;
    for (long long i = 0; i < frames; ++i) {
        caption.assign(FrameOpen);
        caption += faceText(n, ctx.random.next());
        caption += FrameClose;
        button.setCaption(caption);
        button.repaint();
    }
    list.select(0);
}

}  // namespace tornelle
