#pragma once

#include <cstddef>

#include "records/site_controls.h"

namespace tornelle {

// Stores the nine field boxes as the record of the site in the Site box: a
// new site at the top, or an existing one overwritten after a question.
void Regist_Item(SiteContext ctx);

// The stored form of a multi-line field: trailing CR LF pairs removed, every
// other CR LF escaped as backslash-n.
Text storedForm(const Text& boxText, Dialogs& dialogs);

// Str_Replace stops after this many replacements, so a field with more
// inner line breaks cannot be stored on one line.
inline constexpr std::size_t MaxStoredLineBreaks = 1000;

// The number of CR LF pairs that storedForm escapes.
std::size_t innerLineBreaks(const Text& boxText);

}  // namespace tornelle
