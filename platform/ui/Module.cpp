/*
 * Provides the platform's module functions on Linux: the path comes from the /proc/self/exe link,
 * and a fixed non-null handle stands for the executable.
 */
#include "platform/ui/Module.h"

#include <cstring>
#include <filesystem>

namespace {

// Stands for the running program itself, as the platform's null module name does.
HMODULE const kExecutableModule = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x400000));

}  // namespace

HMODULE GetModuleHandleA(const char* moduleName) { return moduleName == nullptr ? kExecutableModule : nullptr; }

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
    if ((module != nullptr && module != kExecutableModule) || buffer == nullptr || size == 0) return 0;
    const std::string path = ExecutablePath();
    // With size 5 and a 10-character path, 4 characters plus the terminator are copied and 4 is
    // returned.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<DWORD>(copied);
}

std::string ExecutablePath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed read gives an empty path, so GetModuleFileNameA writes an empty string and returns
    // 0.
    return error ? std::string() : path.string();
}

std::string ExecutableFolder() { return std::filesystem::path(ExecutablePath()).parent_path().string(); }
