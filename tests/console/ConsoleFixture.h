// Runs the real main dialog on the offscreen platform with the recording fakes in place of the
// imaging components and scripted answers to its modal windows.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/QuadrellApp.h"
#include "console/QuadrellDlg.h"
#include "tests/fakes/RecordingComponents.h"
#include "tests/support/ConsoleProbe.h"
#include "tests/support/ModalScript.h"

namespace testing_support {

inline constexpr const char* kConfigPath = "/opt/board/default.ini";

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSleep = platform::SetSleepHook([this](DWORD milliseconds) {
            world().log.push_back("Sleep(" + std::to_string(milliseconds) + ")");
        });
    }
    void TearDown() override { platform::SetSleepHook(std::move(m_previousSleep)); }

    fakes::FakeWorld& world() { return components.world; }

    // Runs the console from its start to the closing of its window; returns DoModal's result.
    INT_PTR RunConsole() {
        CQuadrellDlg dialog;
        theApp.m_pMainWnd = &dialog;
        const INT_PTR result = dialog.DoModal();
        theApp.m_pMainWnd = nullptr;
        return result;
    }

    // The usual start: terms agreed, a configuration typed, then the test's own actions, during
    // which `boxes` message boxes are expected and answered with OK.
    INT_PTR RunOpened(std::function<void(CQuadrellDlg&)> actions, int boxes = 0) {
        script.Then(Agree()).Then(TypePath(kConfigPath)).Then(Drive(std::move(actions)));
        for (int i = 0; i < boxes; ++i) script.Then(PressOk());
        const INT_PTR result = RunConsole();
        EXPECT_FALSE(script.AnyUnexpected());
        EXPECT_EQ(script.StepsLeft(), 0u);
        return result;
    }

    fakes::RecordingComponents components;
    ModalScript script;

private:
    platform::SleepHook m_previousSleep;
};

}  // namespace testing_support
