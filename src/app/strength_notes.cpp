/*
 * Puts the strength of each generator row, ID to Etc, on the button of the same index.
 */
#include "app/strength_notes.h"

#include "generators/strength.h"

namespace tornelle {

void Show_Strengths(Context& ctx) {
    for (int row = ID; row <= Etc; ++row) {
        ctx.form.Command1[static_cast<std::size_t>(row)]->setNote(
            strengthText(Strength_Bits(ctx.state, row)));
    }
}

}  // namespace tornelle
