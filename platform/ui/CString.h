// The platform's string class. Text is held in the system's multibyte encoding, UTF-8 here.
#pragma once

#include <string>

#include "platform/ui/WinTypes.h"

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text != nullptr ? text : "") {}  // NOLINT: implicit, as the platform's
    CString(std::string text) : m_text(std::move(text)) {}              // NOLINT

    // printf-style formatting, as the platform's Format.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Loads a string resource; false (and the string emptied) when there is none.
    BOOL LoadString(UINT id);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    operator LPCTSTR() const { return m_text.c_str(); }  // NOLINT: the platform converts implicitly
    const std::string& Str() const { return m_text; }

    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b != nullptr ? b : ""); }

private:
    std::string m_text;
};
