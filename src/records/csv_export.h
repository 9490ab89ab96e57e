// The records as a CSV file that a password manager imports.
#pragma once

#include <string>

#include "core/app_state.h"

namespace tornelle {

enum class CsvLayout { Bitwarden, KeePassXC };

struct CsvExport {
    std::string bytes;  // UTF-8
    int records = 0;
};

// Every row among 0..DataCount that has a Site, in the table's order, in the
// layout's columns: RFC 4180 quoting, CR LF line ends, and the line breaks
// of Add and Memo (stored as backslash-n) as line breaks inside their cells.
CsvExport csvExport(const AppState& state, CsvLayout layout);

// Whether a site name can stand as a login's address: a URL with a scheme,
// or a host name (or IPv4 address) with an optional port and path.
bool looksLikeWebAddress(TextView site);

}  // namespace tornelle
