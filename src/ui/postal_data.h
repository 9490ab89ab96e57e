// The postal code data that the program file carries.
#pragma once

#include <string>

namespace tornelle {

// The whole data, uncompressed; empty when it cannot be read.
std::string postalCodeData();

}  // namespace tornelle
