// The display tests need real widgets, so the whole program runs inside one application object.
#include <gtest/gtest.h>

#include <QApplication>

#include "imaging/Registration.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    RegisterImagingComponents();
    return RUN_ALL_TESTS();
}
