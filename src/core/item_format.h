// The quoted-item format shared by init.ini, data.dat and yubin.dat.
//
// Writing: one line per call of `finish`, items separated by commas, CR LF
// at the end. A text item is written between double quotes; a double quote
// inside it is doubled so that it reads back. A whole number is written
// bare; a value that was never set is written as nothing.
//
// Reading works on decoded text. A line end (CR LF, or a lone LF in a
// hand-edited file) separates items exactly as a comma does. Files of
// earlier writers, which did not double the quotes inside a text, read by
// the parity of the quotes before the separator (see olderWritersItem).
#pragma once

#include <cstddef>

#include "core/text.h"

namespace tornelle {

class LineWriter {
  public:
    LineWriter& text(TextView value);
    LineWriter& number(long long value);
    LineWriter& empty();
    // A text cell when it holds a value, else an empty item.
    LineWriter& cell(const Cell& value);
    // Appends the finished line, CR LF included, to `out` and starts anew.
    void finishInto(Text& out);
    Text finish();

  private:
    Text line_;
    bool first_ = true;
    void separator();
};

class ItemReader {
  public:
    explicit ItemReader(TextView content) : content_(content) {}

    // Reads the next item into `out`: a text for a quoted or unquoted item,
    // no value for an empty one. Returns false, leaving `out` as it was, when
    // the end is reached before an item begins.
    bool read(Cell& out);

    // True when no character is left.
    bool atEnd() const { return pos_ >= content_.size(); }

    // Offset of the first character not yet read.
    std::size_t position() const { return pos_; }

  private:
    TextView content_;
    std::size_t pos_ = 0;
    // Up to here no run of quotes closes an older writer's item.
    std::size_t searchedUntil_ = 0;
};

}  // namespace tornelle
