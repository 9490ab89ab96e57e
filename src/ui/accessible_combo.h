// Combo boxes that tell assistive tools their own name. Qt on Linux reports
// a combo box's current value as its name (expecting a label relation), so
// "6" or "ID" would be all a screen reader says of the dice list or the
// Setup dialog's lists.
#pragma once

namespace tornelle {

// Installs, once per process, the accessible interface that reports the
// combo box's accessible name as its name, and the entry it shows as its
// value and as its text (which AT-SPI carries to screen readers).
void useNamedComboBoxes();

}  // namespace tornelle
