// Fuzzes the conversion of a path into a component string: it converts, or raises ComError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "components/ComError.h"
#include "components/ComponentString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    try {
        ComponentString converted(path.c_str());
        // Every byte up to the first NUL became at most one character.
        if (SysStringLen(converted.Get()) > path.size()) __builtin_trap();
        if (converted.Get()[SysStringLen(converted.Get())] != L'\0') __builtin_trap();
    } catch (const ComError& error) {
        if (SUCCEEDED(error.Error())) __builtin_trap();
    }
    return 0;
}
