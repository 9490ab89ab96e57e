// The strength of each generator row, as the note of its generate button.
#pragma once

#include "app/form1_controls.h"

namespace tornelle {

// Notes "強度 約47ビット" on Command1(1) to Command1(4) from GenSetup and the
// dictionary in use; run whenever either changes.
void Show_Strengths(Context& ctx);

}  // namespace tornelle
