// Writes the CP932 decoding tables as C++ source, read off the C library's
// iconv (Windows' own code page 932 when built on Windows, which gives the
// same tables): every byte and every pair that iconv decodes to one character,
// including the pairs that are not the form Windows writes (those read as
// their character and are written back in the preferred form). Fails when
// iconv's own encoder disagrees with the preference rule of core/cp932_forms.h,
// so the program writes what Windows writes.
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/cp932_forms.h"

namespace {

#ifdef _WIN32
class Cp932 {
  public:
    bool ready() const { return true; }

    // The one UTF-16 code unit that `bytes` decodes to, or -1. Code page 932
    // maps 0x80, 0xA0 and 0xFD..0xFF to stand-ins (U+0080 and private-use
    // characters) that iconv does not have: they are no characters here.
    int decodedUnit(const std::string& bytes) const {
        if (bytes.size() == 1) {
            const auto byte = static_cast<unsigned char>(bytes[0]);
            if (byte == 0x80 || byte == 0xA0 || byte >= 0xFD) return -1;
        }
        wchar_t units[4];
        const int n = ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(),
                                            static_cast<int>(bytes.size()), units, 4);
        return n == 1 ? static_cast<int>(units[0]) : -1;
    }

    // What the code page writes for a UTF-16 code unit, as cp932FormRank
    // takes it; 0 for none.
    unsigned encodedForm(int unit) const {
        const auto wide = static_cast<wchar_t>(unit);
        char bytes[4];
        BOOL lost = FALSE;
        const int n =
            ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 4, nullptr, &lost);
        if (n <= 0 || n > 2 || lost) return 0;
        unsigned form = 0;
        for (int i = 0; i < n; ++i) form = form << 8 | static_cast<unsigned char>(bytes[i]);
        return form;
    }
};
#else
class Cp932 {
  public:
    Cp932() : dec_(iconv_open("UTF-16LE", "CP932")), enc_(iconv_open("CP932", "UTF-16LE")) {}
    ~Cp932() {
        if (dec_ != Failed) iconv_close(dec_);
        if (enc_ != Failed) iconv_close(enc_);
    }
    Cp932(const Cp932&) = delete;
    Cp932& operator=(const Cp932&) = delete;
    bool ready() const { return dec_ != Failed && enc_ != Failed; }

    // The one UTF-16 code unit that `bytes` decodes to, or -1.
    int decodedUnit(const std::string& bytes) const {
        std::string u16;
        if (!convert(dec_, bytes, u16) || u16.size() != 2) return -1;
        return static_cast<unsigned char>(u16[0]) | (static_cast<unsigned char>(u16[1]) << 8);
    }

    // What iconv writes for a UTF-16 code unit, as cp932FormRank takes it; 0 for none.
    unsigned encodedForm(int unit) const {
        std::string u16{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)}, bytes;
        if (!convert(enc_, u16, bytes) || bytes.empty() || bytes.size() > 2) return 0;
        unsigned form = 0;
        for (char b : bytes) form = form << 8 | static_cast<unsigned char>(b);
        return form;
    }

  private:
    static inline const iconv_t Failed = reinterpret_cast<iconv_t>(-1);
    iconv_t dec_;
    iconv_t enc_;

    // Converts `in` with `cd`; returns false unless all of it converted.
    static bool convert(iconv_t cd, const std::string& in, std::string& out) {
        char buf[16];
        char* ip = const_cast<char*>(in.data());
        size_t il = in.size();
        char* op = buf;
        size_t ol = sizeof buf;
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (r == static_cast<size_t>(-1) || il != 0) return false;
        out.assign(buf, sizeof buf - ol);
        return true;
    }
};
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const Cp932 cp932;
    if (!cp932.ready()) {
        std::fprintf(stderr, "iconv has no CP932\n");
        return 1;
    }

    // Each character's preferred form by the rule, to compare with iconv's.
    std::map<int, unsigned> preferred;
    auto decode = [&](unsigned form) {
        std::string bytes;
        if (form > 0xFF) bytes.push_back(static_cast<char>(form >> 8));
        bytes.push_back(static_cast<char>(form & 0xFF));
        int u = cp932.decodedUnit(bytes);
        if (u < 0) return 0xFFFF;
        auto [it, fresh] = preferred.emplace(u, form);
        if (!fresh && tornelle::cp932FormRank(form) < tornelle::cp932FormRank(it->second))
            it->second = form;
        return u;
    };
    std::vector<int> single, pair;
    for (unsigned b = 0; b < 256; ++b) single.push_back(decode(b));
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            pair.push_back(decode(lead << 8 | trail));

    int disagreements = 0;
    for (auto [unit, form] : preferred) {
        unsigned written = cp932.encodedForm(unit);
        if (written != form) {
            std::fprintf(stderr, "U+%04X: the rule writes %X, iconv %X\n", unit, form, written);
            ++disagreements;
        }
    }
    if (preferred.size() < 9000) {
        std::fprintf(stderr, "iconv's CP932 looks incomplete (%zu characters)\n", preferred.size());
        return 1;
    }
    if (disagreements != 0) return 1;

    std::FILE* f = std::fopen(argv[1], "w");
    if (!f) return 1;
    std::fprintf(f,
                 "// Generated by tools/cp932_tablegen from iconv; do not edit.\n"
                 "#include <cstdint>\n"
                 "namespace tornelle::cp932_tables {\n"
                 "// 0xFFFF: not a character.\n"
                 "extern const std::uint16_t single[256];\n"
                 "extern const std::uint16_t pair[124 * 189];\n");
    auto table = [f](const char* declaration, const std::vector<int>& units) {
        std::fprintf(f, "const std::uint16_t %s = {\n", declaration);
        for (std::size_t i = 0; i < units.size(); ++i)
            std::fprintf(f, "0x%04X,%s", units[i], i % 12 == 11 ? "\n" : "");
        std::fprintf(f, "};\n");
    };
    table("single[256]", single);
    table("pair[124 * 189]", pair);
    std::fprintf(f, "}  // namespace tornelle::cp932_tables\n");
    return std::fclose(f) == 0 ? 0 : 1;
}
