/*
 * Keeps one static map per value type, from identifier to registered pointer. Registering an
 * identifier again replaces the earlier entry, and looking up an unknown identifier gives null.
 */
#include "platform/ui/Resources.h"

#include <map>

namespace platform {
namespace {

template <class Value>
std::map<UINT, Value>& Table() {
    static std::map<UINT, Value> table;
    return table;
}

}  // namespace

// Stores the pointer itself, so the template must outlive every lookup, and the argument must not
// be null.
void RegisterDialogTemplate(const DialogTemplate* dialog) { Table<const DialogTemplate*>()[dialog->id] = dialog; }

const DialogTemplate* FindDialogTemplate(UINT id) {
    const auto& table = Table<const DialogTemplate*>();
    const auto found = table.find(id);
    return found != table.end() ? found->second : nullptr;
}

void RegisterString(UINT id, const char* text) { Table<const char*>()[id] = text; }

const char* FindString(UINT id) {
    const auto& table = Table<const char*>();
    const auto found = table.find(id);
    return found != table.end() ? found->second : nullptr;
}

void RegisterIcon(const IconResource* icon) { Table<const IconResource*>()[icon->id] = icon; }

const IconResource* FindIcon(UINT id) {
    const auto& table = Table<const IconResource*>();
    const auto found = table.find(id);
    return found != table.end() ? found->second : nullptr;
}

}  // namespace platform
