#include "app/form1_events.h"

#include "app/strength_notes.h"
#include "generators/address.h"
#include "generators/birthday.h"
#include "generators/dice.h"
#include "generators/dictionary.h"
#include "generators/pattern.h"
#include "records/register.h"
#include "records/site_list.h"
#include "records/site_ops.h"
#include "records/synced_folder.h"

namespace tornelle {

namespace {

constexpr int LastPlainField = Num;  // Clear_Item empties Site to Num
constexpr int FlashMilliseconds = 350;

bool isLengthCaptionField(int index) {
    return index >= ID && index <= Etc;
}

int selectedSite(const Context& ctx) {
    return ctx.form.List1->selected();
}

void toggleMonitor(Context& ctx) {
    ctx.state.DirtyMode = ctx.form.DirtyToggle->isPressed() ? 1 : 0;
    ctx.form.DirtyToggle->setImage(monitorImage(ctx.state.DirtyMode == 1));
}

void applyFilter(Context& ctx) {
    ListRef(ctx, ctx.form.Text5->text());
    applyUpDownRule(ctx);
}

}  // namespace

void Clear_Item(Context& ctx) {
    for (int i = Site; i <= LastPlainField; ++i) {
        ctx.form.Text1[i]->setText(Text());
    }
    ctx.form.Text1[Memo]->setText(u"登録日" + ctx.clock.shortDateText() + Text(CRLF));
    ctx.state.Edited = false;
}

void Toolbar1_ButtonClick(Context& ctx, TextView key) {
    if (key == u"clear") {
        Clear_Item(ctx);
    } else if (key == u"regist") {
        Regist_Item(ctx);
    } else if (key == u"remove") {
        Remove_Item(ctx);
    } else if (key == u"up") {
        ListMOV(ctx, selectedSite(ctx), MoveUp, FromToolbar);
    } else if (key == u"down") {
        ListMOV(ctx, selectedSite(ctx), MoveDown, FromToolbar);
    } else if (key == u"rename") {
        Rename_Item(ctx);
    } else if (key == u"setup") {
        ctx.form.showSetup();
        Show_Strengths(ctx);
    } else if (key == u"dirty") {
        toggleMonitor(ctx);
    }
}

void List1_KeyDown(Context& ctx, const KeyPress& key) {
    switch (key.key) {
        case Key::Enter:
            confirmAndLoad(ctx);
            break;
        case Key::Delete:
            Remove_Item(ctx);
            break;
        case Key::F2:
            Rename_Item(ctx);
            break;
        case Key::Up:
        case Key::Down:
            if (key.shift && !key.ctrl && !key.alt && movesAllowed(ctx)) {
                ListMOV(ctx, selectedSite(ctx), key.key == Key::Up ? MoveUp : MoveDown, FromKeys);
            }
            break;
        case Key::Other:
            break;
    }
}

void List1_DblClick(Context& ctx) {
    confirmAndLoad(ctx);
}

void Text5_KeyDown(Context& ctx, const KeyPress& key) {
    if (key.key == Key::Enter) {
        ListRef(ctx, ctx.form.Text5->text());
    }
    applyUpDownRule(ctx);
}

void Command4_Click(Context& ctx, int index) {
    if (index == 1) {
        ctx.form.Text5->setText(Text());
    }
    applyFilter(ctx);
}

void Command1_Click(Context& ctx, int index) {
    if (isLengthCaptionField(index)) {
        ctx.form.Text1[index]->setText(Make_Word(ctx.state, ctx.random, index));
    } else if (index == Birth) {
        ctx.form.Text1[Birth]->setText(Make_Birth(ctx.clock, ctx.random));
    } else if (index == Add) {
        ctx.form.Text1[Add]->setText(Make_Add(ctx.state, ctx.random));
    } else if (index == Num) {
        ctx.form.Text1[Num]->setText(Make_Tel(ctx.random, ctx.clock));
    }
}

void Text1_Change(Context& ctx, int index) {
    if (isLengthCaptionField(index)) {
        const auto length = static_cast<long long>(codePointCount(ctx.form.Text1[index]->text()));
        ctx.form.Command1[index]->setCaption(numberText(length));
    }
    // Every change counts, whatever the monitor toggle shows.
    ctx.state.Edited = true;
}

void Label1_Click(Context& ctx, int index) {
    const Text value = ctx.form.Text1[index]->text();
    if (value.empty()) return;
    if (ctx.clipboard) ctx.clipboard->putSecretText(value);
    Caption& caption = *ctx.form.Label1[index];
    caption.setHighlighted(true);
    ctx.clock.pause(FlashMilliseconds);
    caption.setHighlighted(false);
}

void File1_DblClick(Context& ctx) {
    Dic_Set(ctx);
    Show_Strengths(ctx);
}

void File1_KeyDown(Context& ctx, const KeyPress& key) {
    if (key.key == Key::Enter) File1_DblClick(ctx);
}

void Command3_Click(Context& ctx) {
    if (ctx.form.File1->selected() >= 0) File1_DblClick(ctx);
}

void Command2_Click(Context& ctx) {
    rollDice(ctx);
}

void applyUpDownRule(Context& ctx) {
    const bool allowed = movesAllowed(ctx);
    ctx.form.UpButton->setEnabled(allowed);
    ctx.form.DownButton->setEnabled(allowed);
}

void Folder_Change(Context& ctx) {
    takeInChangedDataFile(ctx);
    offerConflictCopies(ctx);
}

}  // namespace tornelle
