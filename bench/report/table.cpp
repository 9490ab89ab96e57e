#include "report/table.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace tornelle::bench {
namespace {

constexpr double MiB = 1024.0 * 1024.0;

std::string formatted(const char* format, double value, const char* unit) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value, unit);
    return buffer;
}

std::string duration(double seconds) {
    if (seconds >= 1e-3) return formatted("%.2f %s", seconds * 1e3, "ms");
    if (seconds >= 1e-6) return formatted("%.2f %s", seconds * 1e6, "µs");
    return formatted("%.1f %s", seconds * 1e9, "ns");
}

std::string size(double bytes) {
    return formatted("%.1f %s", bytes / MiB, "MiB");
}

std::string measure(const TableRow& row, double value) {
    return row.unit == TableRow::Unit::Seconds ? duration(value) : size(value);
}

// Times compare as a ratio, memory as the difference.
std::optional<double> ratioOf(const TableRow& row) {
    if (row.ratio) return row.ratio;
    if (row.floorValue <= 0) return std::nullopt;
    return row.value / row.floorValue;
}

std::string comparison(const TableRow& row) {
    if (row.unit == TableRow::Unit::Bytes)
        return formatted("%+.1f %s", (row.value - row.floorValue) / MiB, "MiB");
    const std::optional<double> ratio = ratioOf(row);
    return ratio ? formatted("%.2f%s", *ratio, "x") : "-";
}

std::string verdict(const TableRow& row) {
    if (!row.bar) return "reference";
    const bool met = row.unit == TableRow::Unit::Bytes ? row.value - row.floorValue <= *row.bar
                                                       : ratioOf(row) && *ratioOf(row) <= *row.bar;
    const std::string limit = row.unit == TableRow::Unit::Bytes
                                  ? formatted("≤ +%.0f %s", *row.bar / MiB, "MiB")
                                  : formatted("≤ %.3g%s", *row.bar, "x");
    return limit + (met ? " met" : " MISSED");
}

}  // namespace

void printTableHeader() {
    std::printf("| Figure | Measured | Floor | Floor measured | Ratio | Bar |\n");
    std::printf("|---|---:|---|---:|---:|---|\n");
}

void printTableRow(const TableRow& row) {
    std::printf("| %s | %s | %s | %s | %s | %s |\n", row.figure.c_str(),
                measure(row, row.value).c_str(), row.floor.c_str(),
                measure(row, row.floorValue).c_str(), comparison(row).c_str(),
                verdict(row).c_str());
    std::fflush(stdout);
}

}  // namespace tornelle::bench
