// Creation of a component by class identifier: create it for IUnknown in the in-process server,
// in-process handler and local server contexts, put it into its running state, ask it for the
// reference's interface and let the IUnknown go. No step's result is reported: a component that
// cannot be created leaves the reference empty, and its first call raises E_POINTER.
#pragma once

#include "components/ComRef.h"
#include "platform/com/ClassRegistry.h"

template <class Interface>
void CreateComponent(ComRef<Interface>& reference, REFCLSID clsid) {
    reference.Release();
    IUnknown* object = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object))))
        return;
    if (SUCCEEDED(OleRun(object))) reference.QueryFrom(object);
    object->Release();
}
