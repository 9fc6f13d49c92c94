/*
 * Drives and reads the console dialog's controls the way an operator would. Each helper finds a
 * control by id through Item, casts it to the Qt widget it expects, and does nothing or returns a
 * marker value when the control is missing or of another kind. Pump and PumpUntil let Qt's event
 * loop run, so timers and posted messages reach the dialog between steps.
 */
#include "tests/support/ConsoleProbe.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "platform/ui/Internal.h"

namespace testing_support {

QWidget* Item(CWnd& dialog, int id) { return platform::WidgetOf(dialog.GetDlgItem(id)); }

void Click(CWnd& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(Item(dialog, id));
    if (button != nullptr) button->click();
}

void Choose(CWnd& dialog, int id, int index) {
    auto* list = qobject_cast<QComboBox*>(Item(dialog, id));
    if (list == nullptr) return;
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted here to reach the dialog's handler.
    emit list->activated(index);
}

std::vector<std::string> Entries(CWnd& dialog, int id) {
    std::vector<std::string> entries;
    if (auto* list = qobject_cast<QComboBox*>(Item(dialog, id)))
        for (int i = 0; i < list->count(); ++i) entries.push_back(list->itemText(i).toStdString());
    return entries;
}

int Selected(CWnd& dialog, int id) {
    auto* list = qobject_cast<QComboBox*>(Item(dialog, id));
    // -2 differs from the -1 that a combo box reports with nothing selected.
    return list != nullptr ? list->currentIndex() : -2;
}

std::string Text(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.Str();
}

bool Enabled(CWnd& dialog, int id) {
    QWidget* item = Item(dialog, id);
    return item != nullptr && item->isEnabled();
}

int SliderPosition(CWnd& dialog, int id) {
    auto* slider = qobject_cast<QSlider*>(Item(dialog, id));
    // -9999 marks a control that is missing or is not a slider.
    return slider != nullptr ? slider->value() : -9999;
}

void Key(CWnd& dialog, int id, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* item = Item(dialog, id);
    if (item == nullptr) return;
    // The key goes to the control after it has been given the focus.
    item->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(item, static_cast<Qt::Key>(key), modifiers);
}

// Each round processes events for at most 5 ms until the time has passed; 0 processes nothing.
void Pump(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool PumpUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer timer;
    timer.start();
    // done is checked before the clock, so a condition already true returns at once, and every
    // limit check follows a fresh check of done.
    while (!done()) {
        if (timer.elapsed() > limitMs) return false;
        Pump(5);
    }
    return true;
}

LRESULT Deliver(CWnd& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message goes through the dialog's window handle.
    return platform::DeliverMessage(dialog.m_hWnd, message, wParam, lParam);
}

}  // namespace testing_support
