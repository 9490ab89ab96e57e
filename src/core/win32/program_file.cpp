#include "core/program_file.h"

#include <windows.h>

#include <cstdlib>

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

std::optional<Text> userDataFolder() {
    const wchar_t* value = ::_wgetenv(L"LOCALAPPDATA");
    if (!value) return std::nullopt;
    const std::wstring folder(value);
    // Only a folder on a drive: "C:" and a separator first.
    if (folder.size() < 3 || folder[1] != L':' || folder[2] != L'\\') return std::nullopt;
    return fromWidePath(folder);
}

}  // namespace tornelle
