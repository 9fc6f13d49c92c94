/*
 * Builds ComError's message from the failing interface's name and the result code as eight
 * upper-case hex digits, so a result of 5 reads 0x00000005.
 */
#include "components/ComError.h"

#include <cstdio>

namespace {

std::string Describe(HRESULT result, const char* interfaceName) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    return std::string("インターフェイス ") + interfaceName + " の呼び出しが失敗しました (結果コード " + code + ")";
}

}  // namespace

// Only the name pointer is kept, not a copy, so the caller's string must outlive the error.
ComError::ComError(HRESULT result, const IID& iid, const char* interfaceName)
    : std::runtime_error(Describe(result, interfaceName)), m_result(result), m_iid(iid), m_interfaceName(interfaceName) {}
