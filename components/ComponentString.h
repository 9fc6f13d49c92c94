// A component string made from a path in the system's multibyte encoding. It owns the BSTR and frees
// it when it goes. A path that does not convert raises ComError with the platform's error as a result
// code; a string that cannot be allocated raises ComError with E_OUTOFMEMORY.
#pragma once

#include "platform/com/ComString.h"

class ComponentString {
public:
    explicit ComponentString(const char* path);
    ~ComponentString();
    ComponentString(const ComponentString&) = delete;
    ComponentString& operator=(const ComponentString&) = delete;

    BSTR Get() const { return m_text; }

private:
    BSTR m_text = nullptr;
};
