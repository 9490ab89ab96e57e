#include "app/form2_events.h"

#include "core/str_util.h"
#include "generators/pattern.h"
#include "generators/strength.h"

namespace tornelle {

const std::array<TextView, 4> CharacterSetNames{u"数字", u"小文字", u"大文字", u"記号"};
const std::array<TextView, 4> CharacterSets{
    u"0123456789",
    u"abcdefghijklmnopqrstuvwxyz",
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    // Hyphen and full stop stand twice, so they are drawn twice as often.
    u"_-.!#$%&'()=~|-^\\ @[;:],./`{+*}>?",
};

namespace form2 {
namespace {

// The list texts of the entries, in order.
template <typename Entries, typename Projection>
void fill(ComboList& combo, const Entries& entries, Projection text) {
    for (const auto& entry : entries) combo.add(Text(text(entry)));
}

TextView itself(TextView text) {
    return text;
}

// The row of SetupWork for the target shown; 0 when none is selected.
int row(const Form2Context& ctx) {
    return ctx.form.Combo1->selected() + 1;
}

GenSetupRow& shownRow(Form2Context& ctx) {
    return ctx.SetupWork[static_cast<std::size_t>(row(ctx))];
}

// The strength of the row shown, beside its target.
void showStrength(Form2Context& ctx) {
    if (row(ctx) < 1) return;
    const AppState& state = ctx.state;
    ctx.form.Strength->setText(
        strengthText(Strength_Bits(shownRow(ctx), state.DicWords, state.DicCount)));
}

}  // namespace

void Form_Load(Form2Context& ctx) {
    for (int r = 1; r <= 4; ++r)
        ctx.SetupWork[static_cast<std::size_t>(r)] =
            ctx.state.GenSetup[static_cast<std::size_t>(r)];
    Form2Controls& form = ctx.form;
    const std::array<ComboList*, 4> lists{form.Combo1, form.Combo2[0], form.Combo2[1],
                                          form.Combo2[2]};
    // Filling a list selects nothing; only the last step shows a target.
    ctx.filling = true;
    for (ComboList* list : lists) list->clear();
    fill(*form.Combo1, TargetTexts, itself);
    fill(*form.Combo2[0], Formats, [](const FormatRule& f) { return f.listText; });
    fill(*form.Combo2[1], Conversions, [](const ConversionRule& c) { return c.listText; });
    for (long long n = 0; n <= MaxCountCode; ++n) form.Combo2[2]->add(numberText(n));
    for (ComboList* list : lists) list->select(-1);
    ctx.filling = false;
    form.Combo1->select(0);
}

void Combo1_Click(Form2Context& ctx) {
    if (ctx.filling || ctx.form.Combo1->selected() < 0) return;
    const GenSetupRow& shown = shownRow(ctx);
    const std::optional<long long> codes[] = {shown.format, shown.conversion, shown.count};
    const Text characters = cellText(shown.characters);
    for (int c = 0; c < 3; ++c) {
        ComboList& list = *ctx.form.Combo2[static_cast<std::size_t>(c)];
        const long long code = codes[c].value_or(0);
        // A code outside the list (only a hand-edited init.ini holds one)
        // selects nothing and is kept as it is.
        const int before = list.selected();
        list.select(code >= 0 && code < list.count() ? static_cast<int>(code) : -1);
        // A list raises its handler only for a new selection, yet the row
        // must hold what it shows.
        if (list.selected() == before) Combo2_Click(ctx, c);
    }
    // The box raises no change for the text it already shows.
    const bool sameText = ctx.form.Text1->text() == characters;
    ctx.form.Text1->setText(characters);
    if (sameText) Text1_Change(ctx);
    showStrength(ctx);
}

void Combo2_Click(Form2Context& ctx, int index) {
    if (ctx.filling) return;
    const int selected = ctx.form.Combo2[static_cast<std::size_t>(index)]->selected();
    if (selected < 0 || row(ctx) < 1) return;
    GenSetupRow& shown = shownRow(ctx);
    std::optional<long long>* cells[] = {&shown.format, &shown.conversion, &shown.count};
    *cells[index] = selected;
    showStrength(ctx);
}

void Text1_Change(Form2Context& ctx) {
    if (row(ctx) < 1) return;
    Text s = ctx.form.Text1->text();
    if (s.find(CRLF) != Text::npos) s = told(Str_Replace(s, CRLF, u""), ctx.dialogs);
    shownRow(ctx).characters = s;
    showStrength(ctx);
}

void Command4_Click(Form2Context& ctx, int set) {
    if (set < 0 || set >= static_cast<int>(CharacterSets.size())) return;
    TextBox& box = *ctx.form.Text1;
    box.setText(box.text() + Text(CharacterSets[static_cast<std::size_t>(set)]));
}

void Command5_Click(Form2Context& ctx) {
    ctx.form.Text1->setText(Text());
}

void Command1_Click(Form2Context& ctx) {
    for (int r = 1; r <= 4; ++r)
        ctx.state.GenSetup[static_cast<std::size_t>(r)] =
            ctx.SetupWork[static_cast<std::size_t>(r)];
}

}  // namespace form2
}  // namespace tornelle
