// A full record table (501 records with long Japanese fields) in one of two
// versions, for the saves that the robustness tests interrupt.
#pragma once

#include <string>
#include <vector>

#include "core/app_state.h"

namespace tornelle::test {

inline Text numbered(TextView stem, int n) {
    return Text(stem) + fromUtf8(std::to_string(n));
}

// Version 0 or 1 of the table, `rows` records long (all 501 by default);
// the two versions differ in every record.
inline void fillFullTable(AppState& state, int version, int rows = MaxRowsInUse) {
    const Text mark = version == 0 ? u"旧" : u"新";
    for (int row = 0; row < rows; ++row) {
        SiteRecord& record = state.SiteData[static_cast<std::size_t>(row)];
        record.field = {numbered(u"サイト" + mark, row),
                        numbered(u"ユーザー名", row * 7 + version),
                        numbered(u"パスワード", row * 13 + version),
                        u"山田" + mark + u"太郎左衛門",
                        u"備考：～①㈱髙",
                        u"1990年4月1日(36歳)牡羊座",
                        u"東京都千代田区千代田一丁目\\n二番三号" + mark,
                        numbered(u"090-1234-", 1000 + row),
                        u"登録日2026/12/22\\n" + Text(40, u'記') + mark + Text(40, u'録')};
    }
    state.DataCount = rows;
}

inline std::vector<Text> fullTableSites(int version) {
    AppState state;
    fillFullTable(state, version);
    std::vector<Text> sites;
    for (int row = 0; row < MaxRowsInUse; ++row)
        sites.push_back(*state.SiteData[static_cast<std::size_t>(row)].field[Site]);
    return sites;
}

}  // namespace tornelle::test
