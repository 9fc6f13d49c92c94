/*
 * Keeps the class registry as a vector of class identifier and factory pairs, guarded by one
 * mutex. Registering replaces an existing entry, so each identifier appears at most once.
 * CoCreateInstance copies the factory out under the lock and calls it unlocked. CoInitialize only
 * counts calls per thread.
 */
#include "platform/com/ClassRegistry.h"

#include <mutex>
#include <vector>

namespace {

struct Registration {
    CLSID clsid;
    ClassFactory factory;
};

// Function-local statics are built on first use, so registering works whatever order static
// objects are initialised in.
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

// Callers must hold the registry mutex.
Registration* Find(REFCLSID clsid) {
    for (Registration& entry : Registrations())
        if (entry.clsid == clsid) return &entry;
    return nullptr;
}

thread_local int t_initialiseCount = 0;

}  // namespace

ClassFactory CoRegisterClass(REFCLSID clsid, ClassFactory factory) {
    std::lock_guard lock(RegistryMutex());
    if (Registration* entry = Find(clsid)) {
        ClassFactory previous = std::move(entry->factory);
        entry->factory = std::move(factory);
        return previous;
    }
    Registrations().push_back({clsid, std::move(factory)});
    return {};
}

void CoUnregisterClass(REFCLSID clsid) {
    std::lock_guard lock(RegistryMutex());
    auto& all = Registrations();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->clsid == clsid) {
            all.erase(it);
            return;
        }
    }
}

bool CoIsClassRegistered(REFCLSID clsid) {
    std::lock_guard lock(RegistryMutex());
    const Registration* entry = Find(clsid);
    // An entry registered with an empty factory counts as not registered.
    return entry != nullptr && entry->factory;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // The requested context must include at least one server kind.
    if ((context & CLSCTX_SERVER) == 0) return E_INVALIDARG;
    ClassFactory factory;
    {
        std::lock_guard lock(RegistryMutex());
        const Registration* entry = Find(clsid);
        if (entry == nullptr || !entry->factory) return REGDB_E_CLASSNOTREG;
        factory = entry->factory;  // called unlocked: a factory may itself create objects
    }
    return factory(iid, object);
}

HRESULT OleRun(IUnknown* object) {
    if (object == nullptr) return E_INVALIDARG;
    IRunnableObject* runnable = nullptr;
    if (FAILED(object->QueryInterface(IidOf<IRunnableObject>(), reinterpret_cast<void**>(&runnable))))
        return S_OK;
    const HRESULT hr = runnable->Run();
    runnable->Release();
    return hr;
}

HRESULT CoInitialize(void* /*reserved*/) {
    // The first call on a thread returns S_OK, and later calls return S_FALSE.
    return t_initialiseCount++ == 0 ? S_OK : S_FALSE;
}

int CoInitializeCountOnThisThread() { return t_initialiseCount; }
