// "住所リストを作る…": the dialog that makes a new yubin.dat for chosen
// prefectures. Its event handlers, on its controls as ports; the Qt dialog
// turns each widget event into one of these calls.
#pragma once

#include <array>

#include "app/form1_controls.h"
#include "generators/postal_codes.h"

namespace tornelle {

// A region: the prefectures `first` to `last` (indexes of Prefectures).
struct AddressRegion {
    TextView name;
    int first;
    int last;
};

// The whole country first, then the eight regions.
extern const std::array<AddressRegion, 9> AddressRegions;

// The region list's last entry, after the regions: the prefectures as
// ticked, when they make up no region.
inline constexpr TextView ChosenPrefectures = u"選んだ都道府県";

// A list of entries that each have a tick box.
class CheckList {
  public:
    virtual ~CheckList() = default;
    virtual int count() const = 0;
    virtual bool isChecked(int index) const = 0;
    virtual void setChecked(int index, bool checked) = 0;
};

struct AddressListControls {
    ComboList* Combo1 = nullptr;  // the regions
    CheckList* List1 = nullptr;   // the prefectures, in the order of Prefectures
};

struct AddressListContext {
    Context& main;
    AddressListControls& form;
    // While the handlers set the region list or the ticks themselves, the
    // change they raise runs no handler.
    bool filling = false;
};

namespace address_list {

// Fills the region list and ticks the whole country.
void Form_Load(AddressListContext& ctx);
// Ticks exactly the prefectures of the region chosen in Combo1; the entry
// ChosenPrefectures leaves the ticks as they are.
void Combo1_Click(AddressListContext& ctx);
// A tick set or cleared: Combo1 shows the region the ticks make up, or
// ChosenPrefectures.
void List1_ItemCheck(AddressListContext& ctx);
// "作る": asks before replacing a yubin.dat that is there, writes the list
// and says how it went. True when the list was written: the dialog closes.
bool Command1_Click(AddressListContext& ctx);

}  // namespace address_list
}  // namespace tornelle
