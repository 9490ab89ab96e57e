// CP932 bytes of a UTF-8 text by the system's own converter (the C library's
// iconv, or Windows' code page 932), so that an expected file does not
// depend on the program's encoder.
#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace tornelle::test {

inline std::string cp932Bytes(const std::string& utf8) {
#ifdef _WIN32
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(utf8.size(), L'\0');
    const int units =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), size);
    if (units == 0 && size != 0) return "not UTF-8";
    std::string out(utf8.size() * 2 + 16, '\0');
    BOOL lost = FALSE;
    const int bytes = ::WideCharToMultiByte(932, 0, wide.data(), units, out.data(),
                                            static_cast<int>(out.size()), nullptr, &lost);
    if ((bytes == 0 && units != 0) || lost) return "code page 932 failed";
    out.resize(static_cast<std::size_t>(bytes));
    return out;
#else
    iconv_t cd = ::iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "no iconv";
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPos = out.data();
    std::size_t outLeft = out.size();
    std::size_t done = ::iconv(cd, &in, &inLeft, &outPos, &outLeft);
    ::iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) return "iconv failed";
    out.resize(out.size() - outLeft);
    return out;
#endif
}

}  // namespace tornelle::test
