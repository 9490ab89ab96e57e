// What tells one version of a file from another: what the system says of
// it, and a digest of its bytes. A file replaced, rewritten or touched by
// someone else differs in one of these, even when its size and its
// modification time were put back as they were.
#pragma once

#include <cstdint>
#include <string_view>

namespace tornelle {

// FNV-1a over the bytes: cheap for files of this size and enough to tell
// one version of a file from another (no one gains by forging a match,
// since whoever can write the file can write anything into it).
class ContentDigest {
  public:
    ContentDigest& add(std::string_view bytes) {
        for (unsigned char byte : bytes) {
            value_ ^= byte;
            value_ *= 0x100000001b3ULL;
        }
        return *this;
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t contentDigest = 0;  // ContentDigest of the whole file

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

}  // namespace tornelle
