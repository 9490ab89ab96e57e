#include "core/item_format.h"

#include <algorithm>
#include <optional>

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

// An unquoted item, or a quoted one with text after its closing quote that
// no run of quotes on its line closes (a hand edit, "ab"cd for ab"cd):
// everything after the opening quote, inner quotes kept; the last quote,
// when only padding follows it, is the closing one. Taken whole, every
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

struct OldItem {
    std::optional<Text> text;  // none when no run of quotes closes it
    std::size_t end;  // offset of the separator after the closing quote, else of the line end
};

// A quoted item that an earlier writer left with its inner quotes not
// doubled ("ab"" for ab"), seen as such because the strict reading found
// text after its closing quote or no closing quote. The first run of quotes
// on the line that a separator or the end follows closes it, read by its
// parity: an odd run is doubled quotes and the closing one, an even run one
// raw quote less and the closing one. Quotes elsewhere are the text's own.
OldItem olderWritersItem(TextView text, std::size_t open) {
    std::size_t pos = open + 1;
    while (pos < text.size() && text[pos] != u'\n') {
        if (text[pos] != Quote) {
            ++pos;
            continue;
        }
        std::size_t run = pos;
        while (pos < text.size() && text[pos] == Quote) ++pos;
        if (pos < text.size() && separatorLength(text, pos) == 0) continue;
        const std::size_t quotes = pos - run;
        const std::size_t kept = quotes % 2 == 1 ? (quotes - 1) / 2 : quotes - 1;
        return OldItem{Text(text.substr(open + 1, run - open - 1)) + Text(kept, Quote), pos};
    }
    return OldItem{std::nullopt, pos};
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
        bool closed = false;
        while (pos_ < content_.size() && !closed) {
            // The run up to the next quote in one piece.
            const std::size_t quote = std::min(content_.find(Quote, pos_), content_.size());
            item.append(content_.substr(pos_, quote - pos_));
            pos_ = quote;
            if (atEnd()) break;
            ++pos_;
            if (pos_ < content_.size() && content_[pos_] == Quote) {
                item.push_back(Quote);
                ++pos_;
            } else {
                closed = true;
            }
        }
        // The program's own items close right before a separator; anything
        // else may be an older writer's. A line already searched in vain is
        // not searched again, so a long line of hand-edited items stays linear.
        const bool strict = closed && (atEnd() || separatorLength(content_, pos_) != 0);
        if (!strict && start >= searchedUntil_) {
            OldItem old = olderWritersItem(content_, start);
            if (old.text) {
                pos_ = old.end + separatorLength(content_, old.end);
                out = std::move(old.text);
                return true;
            }
            searchedUntil_ = old.end;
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
