// The CP932 codec: any bytes decode, and encode back to bytes of the same
// length that read as the same text (a pair that is not the preferred form
// of its character is written as the preferred one); any text that encodes
// decodes back to its read-back form (the same text, with each look-alike
// as the character it is stored as).
#include <string>

#include "core/cp932.h"
#include "fuzz_support.h"

using namespace tornelle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const Text decoded = cp932Decode(bytes);
    fuzz::check(decoded.size() <= bytes.size(), "never more code units than bytes");
    std::string encoded;
    fuzz::check(cp932Encode(decoded, encoded), "a decoded text always encodes");
    fuzz::check(encoded.size() == bytes.size(), "every form of a character has one length");
    fuzz::check(cp932Decode(encoded) == decoded, "decode(encode(decode(b))) == decode(b)");
    fuzz::check(!firstUnencodable(decoded), "a decoded text holds nothing unencodable");

    // The same bytes as UTF-16 code units: the strict encoder never gives
    // bytes that read back as another text, and '?' stands in for exactly
    // the characters it refuses.
    Text units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    std::string unitBytes;
    Text replaced = units;
    const bool changed = replaceUnencodable(replaced);
    if (cp932Encode(units, unitBytes)) {
        fuzz::check(cp932Decode(unitBytes) == readBackForm(units),
                    "decode(encode(t)) == readBackForm(t)");
        fuzz::check(!changed && replaced == units, "an encodable text is not replaced");
    } else {
        fuzz::check(changed, "an unencodable text is replaced");
        fuzz::check(cp932Encode(replaced, unitBytes), "the replaced text encodes");
        fuzz::check(codePointCount(replaced) == codePointCount(units),
                    "one '?' per refused character");
    }
    return 0;
}
