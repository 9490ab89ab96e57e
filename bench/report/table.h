// One row of the benchmark table: a figure, its floor and how the two
// compare. Every bench program prints its rows in this form, so that
// scripts/bench shows one table.
#pragma once

#include <optional>
#include <string>

namespace tornelle::bench {

struct TableRow {
    std::string figure;
    double value = 0;
    std::string floor;
    double floorValue = 0;
    // A time in seconds, or a memory size in bytes.
    enum class Unit { Seconds, Bytes } unit = Unit::Seconds;
    // Times: the ratio shown and held against the bar, when it is not
    // value / floorValue (the start-up rows give the median of the ratios
    // of starts taken side by side).
    std::optional<double> ratio;
    // Times: the highest ratio allowed. Memory: the most bytes above the
    // floor allowed. None for a figure shown for reference.
    std::optional<double> bar;
};

// "| figure | value | floor | floor value | ratio | bar |" in Markdown.
void printTableHeader();
void printTableRow(const TableRow& row);

}  // namespace tornelle::bench
