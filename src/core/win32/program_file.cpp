#include "core/program_file.h"

#include <windows.h>

#include "core/win32/wide_path.h"

namespace tornelle {

std::optional<Text> programFilePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::nullopt;
        // A name that filled the buffer may have been cut.
        if (length < buffer.size()) {
            buffer.resize(length);
            return fromWidePath(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace tornelle
