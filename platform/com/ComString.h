// The wide component string (BSTR): a length-prefixed string of wide characters, and the conversion
// from the system's multibyte ("ANSI") encoding. On this platform that encoding is UTF-8; a byte
// sequence that is not valid UTF-8 does not convert.
#pragma once

#include <cstddef>
#include <string>

#include "platform/com/ComBase.h"

using OLECHAR = wchar_t;
using BSTR = OLECHAR*;

inline constexpr unsigned CP_ACP = 0;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;

BSTR SysAllocStringLen(const OLECHAR* text, unsigned length);
BSTR SysAllocString(const OLECHAR* text);
void SysFreeString(BSTR text);
unsigned SysStringLen(BSTR text);

// As on Windows: with wideCapacity 0 returns the number of wide characters needed (counting the
// terminator when byteCount is -1); returns 0 on failure and sets the thread's last error.
int MultiByteToWideChar(unsigned codePage, DWORD flags, const char* bytes, int byteCount, OLECHAR* wide,
                        int wideCapacity);

DWORD GetLastError();
void SetLastError(DWORD error);

// Converts a wide string back to UTF-8 (for components that open files by name).
std::string WideToUtf8(const OLECHAR* wide, std::size_t length);
