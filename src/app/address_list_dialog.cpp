#include "app/address_list_dialog.h"

#include <algorithm>

#include "app/address_lists.h"
#include "core/app_state.h"

namespace tornelle {

const std::array<AddressRegion, 9> AddressRegions{{
    {u"全国", 0, 46},
    {u"北海道", 0, 0},
    {u"東北", 1, 6},
    {u"関東", 7, 13},
    {u"中部", 14, 22},
    {u"近畿", 23, 29},
    {u"中国", 30, 34},
    {u"四国", 35, 38},
    {u"九州・沖縄", 39, 46},
}};

namespace {

constexpr TextView NoneChosen = u"都道府県を選んでください。";
constexpr TextView ReplaceQuestion =
    u"住所リスト(yubin.dat)を新しく作り直します。\r\n"
    u"今の住所リストはyubin.dat.bakとして残します。よろしいですか？";
constexpr TextView NoData = u"住所のデータを読み込めませんでした。住所リストは前のままです。";
constexpr TextView WriteFailed =
    u"住所リスト(yubin.dat)を書き込めませんでした。\r\n住所リストは前のままです。";

PrefectureChoice ticked(const CheckList& list) {
    PrefectureChoice chosen{};
    for (int i = 0; i < PrefectureCount && i < list.count(); ++i)
        chosen[static_cast<std::size_t>(i)] = list.isChecked(i);
    return chosen;
}

}  // namespace

namespace address_list {

void Form_Load(AddressListContext& ctx) {
    ctx.filling = true;
    ComboList& regions = *ctx.form.Combo1;
    regions.clear();
    for (const AddressRegion& region : AddressRegions) regions.add(Text(region.name));
    regions.add(Text(ChosenPrefectures));
    regions.select(0);
    ctx.filling = false;
    Combo1_Click(ctx);
}

void Combo1_Click(AddressListContext& ctx) {
    if (ctx.filling) return;
    const int chosen = ctx.form.Combo1->selected();
    if (chosen < 0 || chosen >= static_cast<int>(AddressRegions.size())) return;
    const AddressRegion& region = AddressRegions[static_cast<std::size_t>(chosen)];
    CheckList& list = *ctx.form.List1;
    ctx.filling = true;
    for (int i = 0; i < list.count(); ++i)
        list.setChecked(i, i >= region.first && i <= region.last);
    ctx.filling = false;
}

void List1_ItemCheck(AddressListContext& ctx) {
    if (ctx.filling) return;
    const PrefectureChoice chosen = ticked(*ctx.form.List1);
    const auto made = std::find_if(AddressRegions.begin(), AddressRegions.end(),
                                   [&](const AddressRegion& region) {
                                       for (int i = 0; i < PrefectureCount; ++i) {
                                           const bool in = i >= region.first && i <= region.last;
                                           if (chosen[static_cast<std::size_t>(i)] != in)
                                               return false;
                                       }
                                       return true;
                                   });
    ctx.filling = true;
    ctx.form.Combo1->select(static_cast<int>(made - AddressRegions.begin()));
    ctx.filling = false;
}

bool Command1_Click(AddressListContext& ctx) {
    Context& main = ctx.main;
    const PrefectureChoice chosen = ticked(*ctx.form.List1);
    if (std::none_of(chosen.begin(), chosen.end(), [](bool b) { return b; })) {
        main.dialogs.inform(Text(NoneChosen));
        return false;
    }
    if (addressListExists(main.state) && !main.dialogs.ask(Text(ReplaceQuestion))) return false;
    switch (writeAddressList(main, chosen)) {
        case AddressListWrite::NoData:
            main.dialogs.inform(Text(NoData));
            return false;
        case AddressListWrite::Failed:
            main.dialogs.inform(Text(WriteFailed));
            return false;
        case AddressListWrite::Written:
            break;
    }
    main.dialogs.inform(u"住所リスト(yubin.dat)に" +
                        numberText(static_cast<long long>(MaxAddLines)) +
                        u"件の住所を書き込みました。");
    return true;
}

}  // namespace address_list
}  // namespace tornelle
