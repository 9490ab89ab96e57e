#include "core/item_format.h"

namespace tornelle {

namespace {

constexpr char16_t Quote = u'"';
constexpr char16_t Comma = u',';

// Length of the separator at `pos` (a comma, CR LF or a lone LF), 0 if none.
// A lone CR is an ordinary character.
std::size_t separatorLength(TextView text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    char16_t u = text[pos];
    if (u == Comma || u == u'\n') return 1;
    if (u == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n') return 2;
    return 0;
}

// What may stand between a closing quote and the separator without making
// the quote part of the text: blanks, and the stray CR of a CR CR LF end.
bool padsClosingQuote(char16_t u) {
    return u == u' ' || u == u'\t' || u == u'\r';
}

// An unquoted item, or a hand-edited one with text after its closing quote,
// as an older writer left a text that holds quotes ("say "hi"" for
// say "hi"): everything after the opening quote, inner quotes kept; the last
// quote, when only such padding follows it, is the closing one. Taken whole, every
// character keeps its neighbours, so the CP932 bytes it came from are
// written back as they were.
Text irregularItem(TextView raw, bool quoted) {
    if (!quoted) return Text(raw);
    raw.remove_prefix(1);
    std::size_t end = raw.size();
    while (end > 0 && padsClosingQuote(raw[end - 1])) --end;
    if (end > 0 && raw[end - 1] == Quote)
        return Text(raw.substr(0, end - 1)) + Text(raw.substr(end));
    return Text(raw);
}

}  // namespace

void LineWriter::separator() {
    if (!first_) line_.push_back(Comma);
    first_ = false;
}

LineWriter& LineWriter::text(TextView value) {
    separator();
    line_.push_back(Quote);
    // Whole runs at a time (a save writes every field of the table); each
    // quote inside is doubled so that the reader keeps it as part of the text.
    std::size_t start = 0;
    for (std::size_t quote; (quote = value.find(Quote, start)) != TextView::npos;
         start = quote + 1) {
        line_.append(value.substr(start, quote + 1 - start));
        line_.push_back(Quote);
    }
    line_.append(value.substr(start));
    line_.push_back(Quote);
    return *this;
}

LineWriter& LineWriter::number(long long value) {
    separator();
    line_ += numberText(value);
    return *this;
}

LineWriter& LineWriter::empty() {
    separator();
    return *this;
}

LineWriter& LineWriter::cell(const Cell& value) {
    return value ? text(*value) : empty();
}

void LineWriter::finishInto(Text& out) {
    out += line_;
    out += CRLF;
    line_.clear();
    first_ = true;
}

Text LineWriter::finish() {
    Text out;
    finishInto(out);
    return out;
}

bool ItemReader::read(Cell& out) {
    while (pos_ < content_.size() && (content_[pos_] == u' ' || content_[pos_] == u'\t')) ++pos_;
    if (atEnd()) return false;

    const std::size_t start = pos_;
    Text item;
    bool quoted = content_[pos_] == Quote;
    if (quoted) {
        ++pos_;
        // A doubled quote stands for one quote; an unterminated item runs to
        // the end.
        while (pos_ < content_.size()) {
            char16_t u = content_[pos_++];
            if (u != Quote) {
                item.push_back(u);
            } else if (pos_ < content_.size() && content_[pos_] == Quote) {
                item.push_back(Quote);
                ++pos_;
            } else {
                break;
            }
        }
    }
    const std::size_t rest = pos_;
    while (pos_ < content_.size() && separatorLength(content_, pos_) == 0) ++pos_;
    if (pos_ > rest) item = irregularItem(content_.substr(start, pos_ - start), quoted);
    pos_ += separatorLength(content_, pos_);

    if (quoted || !item.empty())
        out = std::move(item);
    else
        out.reset();
    return true;
}

}  // namespace tornelle
