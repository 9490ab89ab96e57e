#include "core/cp932_rewrites.h"

#include <sodium.h>

#include <algorithm>
#include <new>
#include <vector>

#include "core/program_folder.h"

namespace tornelle {
namespace {

// One line of the memory: "<digest in hex> <file name in UTF-8>".
struct Rewrite {
    std::string digest;
    Text name;
    friend bool operator==(const Rewrite&, const Rewrite&) = default;
};

constexpr std::size_t DigestHexSize = 2 * crypto_generichash_BYTES;

std::string digestOf(std::string_view bytes) {
    static const bool ready = sodium_init() >= 0;
    (void)ready;  // the digest has the same value with or without libsodium's fast code
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size(), nullptr, 0);
    std::string hex(DigestHexSize + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest, sizeof digest);
    hex.pop_back();
    return hex;
}

// Where the memory of a file is kept, and the file's name there.
struct Place {
    Text memory;
    Text name;
};

Place placeOf(const Text& path) {
    const std::size_t cut = path.rfind(PathSeparator);
    const std::size_t nameAt = cut == Text::npos ? 0 : cut + 1;
    return {path.substr(0, nameAt) + Text(RewritesFileName), path.substr(nameAt)};
}

// A memory that cannot be read remembers nothing; lines of another form
// are passed over.
std::vector<Rewrite> readMemory(const Text& memory) {
    std::vector<Rewrite> rewrites;
    const ReadResult file = readWholeFile(memory);
    if (file.status != FileStatus::Ok) return rewrites;
    forEachLine(std::string_view(file.bytes), [&](std::string_view line) {
        if (line.size() > DigestHexSize + 1 && line[DigestHexSize] == ' ')
            rewrites.push_back({std::string(line.substr(0, DigestHexSize)),
                                fromUtf8(line.substr(DigestHexSize + 1))});
    });
    return rewrites;
}

// An empty memory is no file at all.
void writeMemory(const Text& memory, const std::vector<Rewrite>& rewrites) {
    if (rewrites.empty()) {
        (void)deleteFile(memory);
        return;
    }
    std::string bytes;
    for (const Rewrite& rewrite : rewrites)
        bytes += rewrite.digest + ' ' + toUtf8(rewrite.name) + "\r\n";
    (void)replaceWholeFile(memory, bytes, FileAccess::OwnerOnly);
}

// Bytes of ours that would read as UTF-8. They always hold bytes CP932
// cannot read (which decode to reserved units): CP932 text without those
// is never taken for UTF-8.
bool readsAsUtf8(std::string_view plain) {
    return textEncoding(plain) == TextEncoding::Utf8;
}

}  // namespace

TextEncoding fileEncoding(const Text& path, std::string_view bytes) {
    const TextEncoding encoding = textEncoding(bytes);
    if (encoding == TextEncoding::Cp932) return encoding;
    try {
        const Place place = placeOf(path);
        const std::vector<Rewrite> rewrites = readMemory(place.memory);
        if (rewrites.empty()) return encoding;
        const Rewrite ours{digestOf(bytes), place.name};
        if (std::find(rewrites.begin(), rewrites.end(), ours) != rewrites.end())
            return TextEncoding::Cp932;
    } catch (const std::bad_alloc&) {
    }
    return encoding;
}

bool remembersRewrite(const Text& path) {
    const Place place = placeOf(path);
    try {
        const std::vector<Rewrite> rewrites = readMemory(place.memory);
        return std::any_of(rewrites.begin(), rewrites.end(),
                           [&](const Rewrite& rewrite) { return rewrite.name == place.name; });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void beforeOwnWrite(const Text& path, std::string_view plain) {
    if (!readsAsUtf8(plain)) return;
    try {
        const Place place = placeOf(path);
        std::vector<Rewrite> rewrites = readMemory(place.memory);
        Rewrite ours{digestOf(plain), place.name};
        if (std::find(rewrites.begin(), rewrites.end(), ours) != rewrites.end()) return;
        // Until the write is done the file may hold its former bytes, whose
        // line stays.
        rewrites.push_back(std::move(ours));
        writeMemory(place.memory, rewrites);
    } catch (const std::bad_alloc&) {
    }
}

void afterOwnWrite(const Text& path, std::string_view plain, bool inPlace) {
    if (!inPlace) return;
    try {
        const Place place = placeOf(path);
        const std::vector<Rewrite> before = readMemory(place.memory);
        std::vector<Rewrite> now;
        for (const Rewrite& rewrite : before)
            if (rewrite.name != place.name) now.push_back(rewrite);
        if (readsAsUtf8(plain)) now.push_back({digestOf(plain), place.name});
        if (!std::is_permutation(now.begin(), now.end(), before.begin(), before.end()))
            writeMemory(place.memory, now);
    } catch (const std::bad_alloc&) {
    }
}

WriteResult replaceOwnFile(const Text& path, std::string_view plain, std::string_view disk,
                           FileAccess access, FileFaults& faults) {
    beforeOwnWrite(path, plain);
    WriteResult written = replaceWholeFile(path, disk, access, faults);
    afterOwnWrite(path, plain, written.inPlace());
    return written;
}

}  // namespace tornelle
