// The running executable's path, as the platform's module functions give it.
#pragma once

#include <string>

#include "platform/ui/WinTypes.h"

HMODULE GetModuleHandleA(const char* moduleName);
// Copies the executable's full path into the buffer (truncated to its size, always terminated) and
// returns the number of characters copied; 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// The executable's full path, and its folder.
std::string ExecutablePath();
std::string ExecutableFolder();
