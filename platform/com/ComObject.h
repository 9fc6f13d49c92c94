// A counted COM object implementing one or more interfaces. Components derive from
// ComObject<IFoo, IBar> and implement the interfaces' operations; QueryInterface, AddRef and Release
// come from here. Objects live on the heap and delete themselves on the last Release.
#pragma once

#include <atomic>
#include <tuple>

#include "platform/com/ComBase.h"

template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown) {
            *object = static_cast<IUnknown*>(static_cast<FirstInterface*>(this));
        } else {
            (TryInterface<Interfaces>(iid, object) || ...);
        }
        if (*object == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

private:
    using FirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    template <class Interface>
    bool TryInterface(REFIID iid, void** object) {
        if (!(iid == IidOf<Interface>())) return false;
        *object = static_cast<Interface*>(this);
        return true;
    }

    std::atomic<ULONG> m_references{1};
};

// Creates an object with its one initial reference and hands the requested interface out of it.
template <class Object>
HRESULT CreateComObject(REFIID iid, void** result) {
    Object* object = new Object();
    const HRESULT hr = object->QueryInterface(iid, result);
    object->Release();
    return hr;
}
