// What tells one version of a file from another without reading it: a
// file replaced, rewritten or touched by someone else differs in one of
// these.
#pragma once

#include <cstdint>

namespace tornelle {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

}  // namespace tornelle
