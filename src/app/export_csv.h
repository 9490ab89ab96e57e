// "CSVに書き出す…": every record into a file that a password manager
// imports.
#pragma once

#include <array>

#include "app/form1_controls.h"

namespace tornelle {

// The file types the save dialog offers, in the order of CsvLayout.
extern const std::array<TextView, 2> CsvExportTypes;

// Asks where and in which layout, warns once that the file will hold every
// password in the clear, then writes the file (owner alone, replaced whole)
// and says how it went.
void Export_Csv(Context& ctx);

}  // namespace tornelle
