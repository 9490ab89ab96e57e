// The four operations that save the table, over data.dat holding A and B,
// each with what it says and what the table then is.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "records/register.h"
#include "records/site_ops.h"
#include "support/fakes.h"
#include "support/record_lines.h"

namespace tornelle::test {

inline const std::string NewLine = "\"N\",\"i\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n";

inline void fill(FakeForm& f, const std::vector<Text>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) f.text1[i].setText(fields[i]);
}

struct Operation {
    const char* name;
    std::function<void(FakeForm&)> run;
    Text tail;         // what the message says after the report
    std::string copy;  // the table the copy holds
    Text done;         // what it says when the table reached data.dat (none: empty)
};
inline void PrintTo(const Operation& o, std::ostream* out) {
    *out << o.name;
}

inline const Operation Operations[] = {
    {"RegisterNew",
     [](FakeForm& f) {
         fill(f, {u"N", u"i", u"p", u"n"});
         Regist_Item(f.ctx);
     },
     u"\r\n(ID=i / PASS=p / NAME=n)", NewLine + recordLines({"A", "B"}),
     u"登録しました\r\n(ID=i / PASS=p / NAME=n)"},
    {"Overwrite",
     [](FakeForm& f) {
         fill(f, {u"B", u"new-id", u"new-pw", u"B-nm"});
         f.dialogs.answers = {true};
         Regist_Item(f.ctx);
     },
     u"\r\n(ID=new-id / PASS=new-pw / NAME=B-nm)",
     recordLine("A") + "\"B\",\"new-id\",\"new-pw\",\"B-nm\",\"\",\"\",\"\",\"\",\"\"\r\n",
     u"更新しました\r\n(ID=new-id / PASS=new-pw / NAME=B-nm)"},
    {"Remove",
     [](FakeForm& f) {
         f.list1.select(0);
         f.dialogs.answers = {true};
         Remove_Item(f.ctx);
     },
     u"", recordLine("B"), u""},
    {"Rename",
     [](FakeForm& f) {
         f.list1.select(1);
         f.dialogs.inputs = {u"C"};
         Rename_Item(f.ctx);
     },
     u"", recordLine("A") + "\"C\",\"B-id\",\"B-pw\",\"B-nm\",\"\",\"\",\"\",\"\",\"\"\r\n",
     u"名前を変更しました"},
};

}  // namespace tornelle::test
