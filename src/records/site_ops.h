// Load, remove and rename the site of the selected list entry.
#pragma once

#include "records/site_controls.h"

namespace tornelle {

// The double-click/Enter load: asks first when the fields were edited.
void confirmAndLoad(SiteContext ctx);
void Load_Item(SiteContext ctx);
void Remove_Item(SiteContext ctx);
void Rename_Item(SiteContext ctx);

}  // namespace tornelle
