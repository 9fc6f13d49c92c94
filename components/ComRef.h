// Counted references to component interfaces. A reference acquires on copy, releases when it is
// reassigned or destroyed, and can be empty. Calls go through Invoke, which raises ComError with
// E_POINTER on an empty reference before anything is called, and ComError with the result code when
// the call fails.
#pragma once

#include <utility>

#include "components/ComError.h"

template <class Interface>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef& other) : m_ptr(other.m_ptr) {
        if (m_ptr != nullptr) m_ptr->AddRef();
    }
    ComRef(ComRef&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }
    ~ComRef() { Release(); }

    Interface* Get() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    // Releases what the reference holds and leaves it empty.
    void Release() {
        if (Interface* held = std::exchange(m_ptr, nullptr)) held->Release();
    }
    // Releases what the reference holds and gives its slot to a call that returns an interface.
    Interface** ReleaseAndGetAddressOf() {
        Release();
        return &m_ptr;
    }
    // Takes over a reference the caller already owns.
    void Attach(Interface* owned) {
        Release();
        m_ptr = owned;
    }
    // Asks an object for this interface, straight into the reference; the answer is returned.
    HRESULT QueryFrom(IUnknown* object) {
        Release();
        if (object == nullptr) return E_POINTER;
        return object->QueryInterface(IidOf<Interface>(), reinterpret_cast<void**>(&m_ptr));
    }

protected:
    template <class... Parameters, class... Arguments>
    void Invoke(HRESULT (Interface::*operation)(Parameters...), Arguments&&... arguments) const {
        if (m_ptr == nullptr) throw ComError(E_POINTER, IidOf<Interface>(), Interface::kName);
        ThrowIfFailed<Interface>((m_ptr->*operation)(std::forward<Arguments>(arguments)...));
    }

private:
    Interface* m_ptr = nullptr;
};
