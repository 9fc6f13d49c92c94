// Runs the real main dialog with the real imaging components and the shipped sample
// configurations, on the offscreen platform.
#pragma once

#include <QImage>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "app/QuadrellApp.h"
#include "console/QuadrellDlg.h"
#include "imaging/Registration.h"
#include "platform/ui/Internal.h"
#include "tests/support/ConsoleProbe.h"
#include "tests/support/ModalScript.h"

namespace testing_support {

inline std::string SamplePath(const std::string& name) { return std::string(QUADRELL_SAMPLES_DIR) + "/" + name; }

class RealConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterImagingComponents(); }

    // Terms agreed, the sample configuration typed, then the test's actions; `boxes` message boxes
    // are expected on the way and answered with OK.
    INT_PTR RunWith(const std::string& sample, std::function<void(CQuadrellDlg&)> actions, int boxes = 0) {
        script.Then(Agree()).Then(TypePath(SamplePath(sample))).Then(Drive(std::move(actions)));
        for (int i = 0; i < boxes; ++i) script.Then(PressOk());
        return RunWithScript();
    }

    // Runs the console with the steps already queued in `script`.
    INT_PTR RunWithScript() {
        CQuadrellDlg dialog;
        theApp.m_pMainWnd = &dialog;
        const INT_PTR result = dialog.DoModal();
        theApp.m_pMainWnd = nullptr;
        EXPECT_FALSE(script.AnyUnexpected());
        return result;
    }

    // What a display control shows right now.
    static QImage Shown(CQuadrellDlg& dialog, int controlId) {
        return Item(dialog, controlId)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ModalScript script;
};

}  // namespace testing_support
