// The failure of a component call: the result code and the interface that failed.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/com/ComBase.h"

class ComError : public std::runtime_error {
public:
    ComError(HRESULT result, const IID& iid, const char* interfaceName);

    HRESULT Error() const { return m_result; }
    const IID& InterfaceId() const { return m_iid; }
    const char* InterfaceName() const { return m_interfaceName; }

private:
    HRESULT m_result;
    IID m_iid;
    const char* m_interfaceName;
};

// Raises ComError for a failing result code of a call through Interface.
template <class Interface>
void ThrowIfFailed(HRESULT hr) {
    if (FAILED(hr)) throw ComError(hr, IidOf<Interface>(), Interface::kName);
}
