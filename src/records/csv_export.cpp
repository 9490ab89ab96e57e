/*
 * Turns the table into CSV text in one of two column layouts. csvExport writes a header line, then
 * walks the rows, and the layout's record function feeds the cells of each to one shared CsvLine,
 * which finishInto empties into the output and readies for the next line. Fields without a column
 * of their own pass through detailLines into a notes or fields cell, and the site passes through
 * looksLikeWebAddress, which decides whether the address cell is filled. The text is converted to
 * UTF-8 once, at the end.
 */
#include "records/csv_export.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/stored_form.h"
#include "records/site_table.h"

namespace tornelle {
namespace {

constexpr TextView KeePassXCGroup = u"Tornelle";
// Fields that the layouts carry as "Caption: value" lines.
constexpr std::array<Field, 5> DetailFields{Name, Etc, Birth, Add, Num};

// Empty text fails, although std::all_of alone would accept it: "example.com:" is refused for its
// empty port.
bool allOf(TextView text, bool (*test)(char16_t)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

// The parts are views into the text, so they must not outlive it. Empty parts are kept: "a.b."
// gives "a", "b" and "", and isHostLabel then refuses the last.
std::vector<TextView> split(TextView text, char16_t separator) {
    std::vector<TextView> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == TextView::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// 63 characters is the DNS limit for one label.
bool isHostLabel(TextView label) {
    if (label.empty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    return std::all_of(label.begin(), label.end(),
                       [](char16_t c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == u'-'; });
}

bool isIPv4(const std::vector<TextView>& labels) {
    return labels.size() == 4 && std::all_of(labels.begin(), labels.end(), [](TextView label) {
               // The length and digit tests must come before std::stoi, which throws on text
               // without a number or with one too large. "255" passes, "256" does not.
               return label.size() <= 3 && allOf(label, isAsciiDigit) &&
                      std::stoi(toUtf8(label)) <= 255;
           });
}

bool isHostName(TextView host) {
    const std::vector<TextView> labels = split(host, u'.');
    if (isIPv4(labels)) return true;
    // A single label such as "localhost" is not enough.
    if (labels.size() < 2 || !std::all_of(labels.begin(), labels.end(), isHostLabel)) return false;
    const TextView top = labels.back();
    return top.size() >= 2 && allOf(top, isAsciiLetter);
}

bool isScheme(TextView scheme) {
    return !scheme.empty() && isAsciiLetter(scheme.front()) &&
           std::all_of(scheme.begin(), scheme.end(), [](char16_t c) {
               return isAsciiLetter(c) || isAsciiDigit(c) || c == u'+' || c == u'-' || c == u'.';
           });
}

// Add and Memo are turned back from their stored form here, before holds tests the value, so that
// it sees their real line breaks.
Text fieldText(const AppState& state, int row, Field field) {
    const Text& stored = cellOf(state, row, field);
    return field == Add || field == Memo ? fromStoredForm(stored).text : stored;
}

// The field's number is the index, so FieldCaptions must keep the order of Field.
TextView captionOf(Field field) {
    return FieldCaptions[static_cast<std::size_t>(field)];
}

// Bitwarden reads its fields column a line at a time and cuts each line at
// its last ": ": a value with a line break or a ": " of its own would come
// back cut or misnamed.
bool survivesBitwardenFields(TextView value) {
    return value.find_first_of(u"\r\n") == TextView::npos && value.find(u": ") == TextView::npos;
}

// Which details a cell holds.
enum class Details {
    KeePassXCNotes,   // every field, the Memo last
    BitwardenFields,  // the values that survive Bitwarden's reading
    BitwardenNotes,   // the Memo, then the other values under their caption
};

// For Bitwarden each value goes to exactly one of the two cells: "a: b" fails the test, so
// BitwardenFields refuses it and BitwardenNotes takes it.
bool holds(Details details, TextView value) {
    if (details == Details::KeePassXCNotes) return true;
    return survivesBitwardenFields(value) == (details == Details::BitwardenFields);
}

// The details of one record: "Caption: value" lines, or in Bitwarden's
// notes "Caption:" with the value on the lines below it, each such block
// set apart by an empty line.
Text detailLines(const AppState& state, int row, Details details) {
    std::vector<Field> fields(DetailFields.begin(), DetailFields.end());
    if (details == Details::KeePassXCNotes) fields.push_back(Memo);
    const bool underCaption = details == Details::BitwardenNotes;
    // Bitwarden's notes open with the Memo, without a caption. It is not in DetailFields, so the
    // loop does not add it again.
    Text out = underCaption ? fieldText(state, row, Memo) : Text();
    for (Field field : fields) {
        const Text value = fieldText(state, row, field);
        if (value.empty() || !holds(details, value)) continue;
        // The separator goes before a block, not after it, so an empty Memo leaves no blank lines
        // at the top and the text ends without a stray break.
        if (!out.empty()) out += underCaption ? Text(CRLF) + Text(CRLF) : Text(CRLF);
        out.append(captionOf(field)).append(underCaption ? Text(u":") + Text(CRLF) : Text(u": "));
        out.append(value);
    }
    return out;
}

// A bare host name as an address a password manager matches on.
Text loginAddress(const Text& site) {
    if (!looksLikeWebAddress(site)) return Text();
    if (site.find(u"://") != Text::npos) return site;
    return u"https://" + site;
}

// One CSV line; a cell is quoted when it must be, or always.
class CsvLine {
  public:
    explicit CsvLine(bool quoteAlways) : quoteAlways_(quoteAlways) {}

    CsvLine& cell(TextView value) {
        // A flag is needed because empty text_ does not mean no cell yet: Bitwarden's first cell
        // is empty, and its comma would be lost.
        if (!first_) text_ += u',';
        first_ = false;
        if (!quoteAlways_ && value.find_first_of(u",\"\r\n") == TextView::npos) {
            text_ += value;
            return *this;
        }
        text_ += u'"';
        for (char16_t c : value) {
            // A quote inside a quoted cell is doubled: a"b is written as "a""b".
            if (c == u'"') text_ += u'"';
            text_ += c;
        }
        text_ += u'"';
        return *this;
    }
    void finishInto(Text& out) {
        out.append(text_).append(CRLF);
        text_.clear();
        first_ = true;
    }

  private:
    bool quoteAlways_;
    bool first_ = true;
    Text text_;
};

// The cells must keep the order and number of the header's columns in csvExport; one left out
// would shift all that follow.
void bitwardenRecord(const AppState& state, int row, CsvLine& line) {
    const Text& site = siteOf(state, row);
    line.cell(u"")                                                // folder
        .cell(u"")                                                // favorite
        .cell(u"login")                                           // type
        .cell(site)                                               // name
        .cell(detailLines(state, row, Details::BitwardenNotes))   // notes
        .cell(detailLines(state, row, Details::BitwardenFields))  // fields
        .cell(u"0")                                               // reprompt
        .cell(loginAddress(site))                                 // login_uri
        .cell(cellOf(state, row, ID))                             // login_username
        .cell(cellOf(state, row, Pass))                           // login_password
        .cell(u"");                                               // login_totp
}

// The site is the title in any case, while the address cell stays empty when the site does not
// look like an address.
void keePassXCRecord(const AppState& state, int row, CsvLine& line) {
    const Text& site = siteOf(state, row);
    line.cell(KeePassXCGroup)
        .cell(site)
        .cell(cellOf(state, row, ID))
        .cell(cellOf(state, row, Pass))
        .cell(loginAddress(site))
        .cell(detailLines(state, row, Details::KeePassXCNotes));
}

}  // namespace

bool looksLikeWebAddress(TextView site) {
    if (site.empty() || site.find_first_of(u" \t\r\n") != TextView::npos) return false;
    const std::size_t scheme = site.find(u"://");
    if (scheme != TextView::npos)
        return isScheme(site.substr(0, scheme)) && site.size() > scheme + 3;
    // The path is cut off before the port is sought, so the colon in "example.com/a:b" is not
    // taken for one.
    TextView host = site.substr(0, site.find(u'/'));
    const std::size_t colon = host.find(u':');
    if (colon != TextView::npos) {
        if (!allOf(host.substr(colon + 1), isAsciiDigit)) return false;
        host = host.substr(0, colon);
    }
    return isHostName(host);
}

CsvExport csvExport(const AppState& state, CsvLayout layout) {
    const bool bitwarden = layout == CsvLayout::Bitwarden;
    CsvExport result;
    Text out;
    CsvLine line(!bitwarden);
    if (bitwarden) {
        for (TextView column :
             {u"folder", u"favorite", u"type", u"name", u"notes", u"fields", u"reprompt",
              u"login_uri", u"login_username", u"login_password", u"login_totp"})
            line.cell(column);
    } else {
        for (TextView column : {u"Group", u"Title", u"Username", u"Password", u"URL", u"Notes"})
            line.cell(column);
    }
    line.finishInto(out);
    // Row DataCount itself is included; the second test keeps the index inside the table when it
    // is full.
    for (int row = 0; row <= state.DataCount && row < SiteRows; ++row) {
        if (siteOf(state, row).empty()) continue;
        if (bitwarden) {
            bitwardenRecord(state, row, line);
        } else {
            keePassXCRecord(state, row, line);
        }
        line.finishInto(out);
        // Counts records only, without the header line or the skipped rows.
        ++result.records;
    }
    result.bytes = toUtf8(out);
    return result;
}

}  // namespace tornelle
