// Message maps: static tables from (message, notification, control id) to a member function, with a
// link to the base class's table. The macros read like the platform's; each entry is a small thunk
// that unpacks the message's parameters for the handler.
#pragma once

#include "platform/ui/WinTypes.h"

class CCmdTarget;
class CWnd;

struct MessageMapEntry {
    UINT message;
    UINT code;  // notification code of WM_COMMAND entries
    UINT id;    // control or command id of WM_COMMAND entries; 0 otherwise
    // Receives the target as a CCmdTarget together with the raw message parameters; its return
    // value is the message's result.
    LRESULT (*thunk)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    // Links each table to its base class's table, taken from the base class's GetThisMessageMap.
    const MessageMap* (*base)();
    const MessageMapEntry* entries;  // ends with an entry whose thunk is null
};

// GetThisMessageMap is public and static so that a derived class's END_MESSAGE_MAP can take its
// address; the macro leaves access protected for whatever follows it in the class.
#define DECLARE_MESSAGE_MAP()                           \
public:                                                 \
    static const MessageMap* GetThisMessageMap();       \
                                                        \
protected:                                              \
    const MessageMap* GetMessageMap() const override;

// Opens the body of GetThisMessageMap and the entry array; entries go between this and
// END_MESSAGE_MAP, where ThisClass and TheBaseClass are in scope.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }  \
    const MessageMap* theClass::GetThisMessageMap() {                                  \
        using ThisClass = theClass;                                                    \
        using TheBaseClass = baseClass;                                                \
        static const MessageMapEntry entries[] = {
// Closes the array with the null-thunk terminator; the map is a function-local static, built on
// the first call.
#define END_MESSAGE_MAP()                                                    \
    {0, 0, 0, nullptr}};                                                     \
    static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                             \
    }

// A lambda without captures converts to the plain function pointer that an entry holds.
#define QUADRELL_THUNK(body) \
    [](CCmdTarget * target_, [[maybe_unused]] WPARAM wParam_, [[maybe_unused]] LPARAM lParam_) -> LRESULT { body }
// Unchecked downcast: an entry must only be reached with an object of the class that declared it.
#define QUADRELL_SELF static_cast<ThisClass*>(target_)

// Code 0 equals BN_CLICKED, so ON_COMMAND and ON_BN_CLICKED for the same id make entries with the
// same message, code and id.
#define ON_COMMAND(id, handler) {WM_COMMAND, 0, id, QUADRELL_THUNK(QUADRELL_SELF->handler(); return 0;)},
#define ON_BN_CLICKED(id, handler) \
    {WM_COMMAND, BN_CLICKED, id, QUADRELL_THUNK(QUADRELL_SELF->handler(); return 0;)},
#define ON_CBN_SELCHANGE(id, handler) \
    {WM_COMMAND, CBN_SELCHANGE, id, QUADRELL_THUNK(QUADRELL_SELF->handler(); return 0;)},
#define ON_WM_SYSCOMMAND() \
    {WM_SYSCOMMAND, 0, 0, QUADRELL_THUNK(QUADRELL_SELF->OnSysCommand(static_cast<UINT>(wParam_), lParam_); return 0;)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, QUADRELL_THUNK(QUADRELL_SELF->OnPaint(); return 0;)},
#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, 0, QUADRELL_THUNK(return reinterpret_cast<LRESULT>(QUADRELL_SELF->OnQueryDragIcon());)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, QUADRELL_THUNK(QUADRELL_SELF->OnDestroy(); return 0;)},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, QUADRELL_THUNK(QUADRELL_SELF->OnTimer(static_cast<UINT_PTR>(wParam_)); return 0;)},
#define ON_WM_HSCROLL()                                                                          \
    {WM_HSCROLL, 0, 0, QUADRELL_THUNK(QUADRELL_SELF->OnHScroll(LOWORD(wParam_), HIWORD(wParam_), \
                                                               CWnd::FromHandle(reinterpret_cast<HWND>(lParam_))); return 0;)},
// An lParam of 0x01E00280 calls OnSize with width 0x280 = 640 and height 0x1E0 = 480.
#define ON_WM_SIZE() \
    {WM_SIZE, 0, 0, QUADRELL_THUNK(QUADRELL_SELF->OnSize(static_cast<UINT>(wParam_), LOWORD(static_cast<std::uintptr_t>(lParam_)), HIWORD(static_cast<std::uintptr_t>(lParam_))); return 0;)},
