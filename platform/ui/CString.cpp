/*
 * Formats text printf-style in two passes and loads string resources from the platform's table.
 */
#include "platform/ui/CString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/ui/Resources.h"

void CString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    // Measures on a copy because a va_list can be walked only once; the original list then writes
    // length plus one bytes, the extra one for the terminator.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        m_text.clear();
    } else {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
        m_text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(arguments);
}

BOOL CString::LoadString(UINT id) {
    const char* text = platform::FindString(id);
    m_text = text != nullptr ? text : "";
    return text != nullptr ? TRUE : FALSE;
}
