// The stopwatch: a steady, high-resolution clock read in milliseconds with a fraction.
#pragma once

#include <chrono>

#include "components/Interfaces.h"
#include "platform/com/ComObject.h"

namespace imaging {

class Stopwatch final : public ComObject<IStopwatch> {
public:
    HRESULT Start() override {
        m_start = Clock::now();
        return S_OK;
    }
    // Milliseconds since the last Start (since creation when never started).
    HRESULT GetElapsed(double* milliseconds) override {
        if (milliseconds == nullptr) return E_POINTER;
        *milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - m_start).count();
        return S_OK;
    }

private:
    using Clock = std::chrono::steady_clock;
    ~Stopwatch() override = default;
    Clock::time_point m_start = Clock::now();
};

}  // namespace imaging
