// Address lists made from the postal codes the program carries: the sample
// yubin.dat of a first start, and a new list for chosen prefectures.
#pragma once

#include "app/form1_controls.h"
#include "generators/postal_codes.h"

namespace tornelle {

// The program never ran in AppDir: neither data.dat nor init.ini is there.
bool isFirstStart(const AppState& state);

// Before the address list is read at a first start: writes a yubin.dat of
// addresses from the whole country when there is none. A failure leaves the
// folder without one, as before; it is not reported.
void Write_SampleAddressList(Context& ctx);

enum class AddressListWrite { Written, NoData, Failed };

// Writes yubin.dat with MaxAddLines addresses of the chosen prefectures,
// first keeping a yubin.dat that is there as yubin.dat.bak; nothing is
// replaced when that copy fails. Then reads the list again and shows the Add
// and Num buttons.
AddressListWrite writeAddressList(Context& ctx, const PrefectureChoice& chosen);

// Whether AppDir holds a yubin.dat (also one that cannot be read).
bool addressListExists(const AppState& state);

}  // namespace tornelle
