#include "app/export_csv.h"

#include "app/export_leftover.h"
#include "core/file_messages.h"
#include "core/private_file.h"
#include "records/csv_export.h"

namespace tornelle {

const std::array<TextView, 2> CsvExportTypes{u"Bitwarden CSV (*.csv)", u"KeePassXC CSV (*.csv)"};

namespace {

constexpr TextView Title = u"CSVに書き出す";
constexpr TextView SuggestedName = u"tornelle.csv";
constexpr TextView Warning =
    u"書き出すCSVファイルには、すべてのパスワードが暗号化されずにそのまま書き込まれます。\r\n"
    u"パスワード管理ソフトに読み込ませたら、すぐに削除してください。\r\n"
    u"表計算ソフトでは開かないでください。「=」「+」「-」「@"
    u"」で始まる項目が数式として実行されるおそれ"
    u"があります。\r\n\r\n続けますか？";

}  // namespace

void Export_Csv(Context& ctx) {
    SaveQuestion question{Text(Title), Text(SuggestedName), {}, u"csv"};
    for (TextView type : CsvExportTypes) question.types.emplace_back(type);
    const std::optional<SaveChoice> choice = ctx.dialogs.askSaveFile(question);
    if (!choice || choice->path.empty()) return;
    if (!ctx.dialogs.ask(Text(Warning))) return;

    const CsvLayout layout = choice->type == 1 ? CsvLayout::KeePassXC : CsvLayout::Bitwarden;
    const CsvExport csv = csvExport(ctx.state, layout);
    // A killed run may leave a named copy beside the file: the next start
    // finds it by the note.
    noteExportFolder(ctx.state, choice->path);
    const WriteResult written = replacePrivateFile(choice->path, csv.bytes, ctx.fileFaults);
    forgetExportFolder(ctx.state);
    // Once the new file holds the name, the CSV is there, flushed or not.
    if (!written.inPlace()) {
        ctx.dialogs.inform(u"CSVファイル[" + choice->path +
                           u"]に書き出せませんでした。\r\nファイルは書き出す前のままです。");
        return;
    }
    Text done = numberText(static_cast<long long>(csv.records)) + u"件のサイトをCSVファイル[" +
                choice->path + u"]に書き出しました。";
    if (written.status != FileStatus::Ok) done += Text(CRLF) + Text(UnconfirmedFlushNote);
    ctx.dialogs.inform(done);
}

}  // namespace tornelle
