// The control widgets a dialog template can hold. Each answers the platform's messages for its kind
// and tells its dialog what the operator did with WM_COMMAND or WM_HSCROLL notifications.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <vector>

#include "platform/ui/Internal.h"
#include "platform/ui/Resources.h"

struct IHostedControl;

namespace platform {

class PushButtonControl : public QPushButton, public Control {
public:
    PushButtonControl(QWidget* parent, const ControlTemplate& item);
    bool IsDefaultButton() const { return m_default; }
    void SetText(const QString& text) override { setText(text); }
    QString Text() const override { return text(); }

private:
    bool m_default;
};

class CheckBoxControl : public QCheckBox, public Control {
public:
    CheckBoxControl(QWidget* parent, const ControlTemplate& item);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void SetText(const QString& text) override { setText(text); }
    QString Text() const override { return text(); }
};

class LineEditControl : public QLineEdit, public Control {
public:
    LineEditControl(QWidget* parent, const ControlTemplate& item);
    void SetText(const QString& text) override { setText(text); }
    QString Text() const override { return text(); }
};

// A multi-line edit: the platform separates lines with CR LF, the widget with LF.
class TextEditControl : public QPlainTextEdit, public Control {
public:
    TextEditControl(QWidget* parent, const ControlTemplate& item);
    void SetText(const QString& text) override;
    QString Text() const override;
};

class ComboBoxControl : public QComboBox, public Control {
public:
    ComboBoxControl(QWidget* parent, const ControlTemplate& item);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void SetText(const QString&) override {}
    QString Text() const override { return currentText(); }
};

// A trackbar. Keys and mouse move it the way the platform's trackbar does, and every action is
// reported as WM_HSCROLL after the position has moved, closed by TB_ENDTRACK.
class TrackbarControl : public QSlider, public Control {
public:
    TrackbarControl(QWidget* parent, const ControlTemplate& item);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void SetText(const QString&) override {}
    QString Text() const override { return {}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Scroll(UINT code);
    void SendCollected();
    void UpdateDefaultPageSize();

    std::vector<UINT> m_collected;
    bool m_dragged = false;
    bool m_pageSizeSet = false;
};

class StaticControl : public QLabel, public Control {
public:
    StaticControl(QWidget* parent, const ControlTemplate& item);
    void SetText(const QString& text) override { setText(text); }
    QString Text() const override { return text(); }
};

class GroupBoxControl : public QGroupBox, public Control {
public:
    GroupBoxControl(QWidget* parent, const ControlTemplate& item);
    void SetText(const QString& text) override { setTitle(text); }
    QString Text() const override { return title(); }
};

// A control made by a component: the frame holds the component's window and its object.
class HostedControlFrame : public QWidget, public Control {
public:
    HostedControlFrame(QWidget* parent, int id);
    ~HostedControlFrame() override;
    // Creates the component and its window; false when either cannot be made.
    bool Create(const CLSID& clsid);
    IUnknown* Object() const { return m_object; }
    // Tears the control down: its window goes, its object lives on in whoever references it.
    void CloseControl();
    void SetText(const QString&) override {}
    QString Text() const override { return {}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    IUnknown* m_object = nullptr;
    IHostedControl* m_control = nullptr;
    QWidget* m_window = nullptr;
};

// Makes the control of a template entry at its pixel rectangle; null when it cannot be made.
QWidget* CreateControl(QWidget* dialog, const ControlTemplate& item, const QRect& area);
IUnknown* HostedControlUnknown(QWidget* widget);
void CloseHostedControls(QWidget* dialog);

}  // namespace platform
