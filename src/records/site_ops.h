// Load, remove and rename the site of the selected list entry.
#pragma once

#include "core/context.h"

namespace tornelle {

// The double-click/Enter load: asks first when the fields were edited.
void confirmAndLoad(Context& ctx);
void Load_Item(Context& ctx);
void Remove_Item(Context& ctx);
void Rename_Item(Context& ctx);

}  // namespace tornelle
