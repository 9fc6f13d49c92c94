// Object creation by class identifier. On Windows the system registry maps a class identifier to
// the server that makes its objects; here each component set registers a factory function for its
// classes, and CoCreateInstance looks it up.
#pragma once

#include <functional>

#include "platform/com/ComBase.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// Makes a new object of the class and returns the requested interface of it.
using ClassFactory = std::function<HRESULT(REFIID iid, void** object)>;

// Registers (or replaces) the factory of a class. Returns the factory it replaced, if any, so that
// tests can put their own objects in place and restore the previous ones afterwards.
ClassFactory CoRegisterClass(REFCLSID clsid, ClassFactory factory);
// Removes a class; creation then fails with REGDB_E_CLASSNOTREG.
void CoUnregisterClass(REFCLSID clsid);
bool CoIsClassRegistered(REFCLSID clsid);

// The platform's creation call. Aggregation is not supported.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// The OLE run request: objects that need to be put into their running state implement
// IRunnableObject; for every other object it is a no-op that succeeds.
struct IRunnableObject : IUnknown {
    static constexpr IID kIid{0x00000126, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    static constexpr const char* kName = "IRunnableObject";
    virtual HRESULT Run() = 0;
};
HRESULT OleRun(IUnknown* object);

// Per-thread initialisation. Nothing here requires it; it is counted so that a caller's order of
// steps can be observed.
HRESULT CoInitialize(void* reserved);
int CoInitializeCountOnThisThread();
