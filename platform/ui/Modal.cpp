#include "platform/ui/Modal.h"

#include <chrono>
#include <thread>
#include <utility>

namespace platform {
namespace {

ModalHook& Hook() {
    static ModalHook hook;
    return hook;
}

SleepHook& SleepReplacement() {
    static SleepHook hook;
    return hook;
}

}  // namespace

ModalHook SetModalHook(ModalHook hook) { return std::exchange(Hook(), std::move(hook)); }

void NotifyModalStarted(ModalWindow& window) {
    // The hook may open further modal windows; copy it so that it can also replace itself.
    ModalHook hook = Hook();
    if (hook) hook(window);
}

SleepHook SetSleepHook(SleepHook hook) { return std::exchange(SleepReplacement(), std::move(hook)); }

}  // namespace platform

void Sleep(DWORD milliseconds) {
    if (const platform::SleepHook& hook = platform::SleepReplacement(); hook) {
        hook(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
