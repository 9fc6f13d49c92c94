/*
 * Builds Qt widgets for dialog template items and translates between them and the platform's
 * messages. CreateControl picks a class by item kind; each class applies the template's style bits
 * and reports the user's actions to the dialog as WM_COMMAND or WM_HSCROLL through DeliverMessage.
 * Message-based reads and writes arrive in HandleMessage, which sets handled only for the messages
 * a class knows and leaves the rest to the generic processing of its caller. Hosted controls are
 * component objects created by class id whose window sits inside a frame widget and is released by
 * CloseControl, on request or when the frame is destroyed.
 */
#include "platform/ui/Controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <cstring>

#include "platform/com/ClassRegistry.h"
#include "platform/com/HostedControl.h"
#include "platform/ui/Icons.h"

namespace platform {

LRESULT Control::HandleMessage(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

// dynamic_cast is needed because Control is a second base beside the Qt widget class; a plain
// widget yields null.
Control* ControlOf(QWidget* widget) { return widget != nullptr ? dynamic_cast<Control*>(widget) : nullptr; }

void NotifyParent(QWidget* control, UINT code) {
    Control* source = ControlOf(control);
    QWidget* dialog = control->parentWidget();
    // A widget that is not a control, or a control with no parent, sends nothing.
    if (source == nullptr || dialog == nullptr) return;
    // The control id goes in the low word and the notification code in the high word, with the
    // sender's handle as lParam; e.g. a click on id 1001 sends MAKEWPARAM(1001, BN_CLICKED).
    DeliverMessage(HandleOf(dialog), WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(source->ControlId()), code),
                   reinterpret_cast<LPARAM>(HandleOf(control)));
}

namespace {

// Controls without WS_TABSTOP are skipped by Tab but still take the focus when clicked.
void ApplyCommonStyles(QWidget* widget, const ControlTemplate& item, bool focusable) {
    widget->setEnabled((item.style & WS_DISABLED) == 0);
    // Statics and group boxes pass focusable false and never take focus.
    if (!focusable)
        widget->setFocusPolicy(Qt::NoFocus);
    else
        widget->setFocusPolicy((item.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
}

Qt::Alignment EditAlignment(const ControlTemplate& item) {
    // WS_EX_RIGHT aligns right, otherwise left; text is always centred vertically.
    return ((item.exStyle & WS_EX_RIGHT) != 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

UINT ScrollCodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: return TB_LINEDOWN;
        case QAbstractSlider::SliderSingleStepSub: return TB_LINEUP;
        case QAbstractSlider::SliderPageStepAdd: return TB_PAGEDOWN;
        case QAbstractSlider::SliderPageStepSub: return TB_PAGEUP;
        case QAbstractSlider::SliderToMinimum: return TB_TOP;
        case QAbstractSlider::SliderToMaximum: return TB_BOTTOM;
        // Dragging the slider, and any action not listed, maps to TB_THUMBTRACK.
        default: return TB_THUMBTRACK;
    }
}

}  // namespace

// ---- buttons ---------------------------------------------------------------------------------------

PushButtonControl::PushButtonControl(QWidget* parent, const ControlTemplate& item)
    : QPushButton(ToQt(item.text), parent), Control(item.id), m_default((item.style & 0xF) == BS_DEFPUSHBUTTON) {
    // Enter is the dialog manager's business, never the focused button's.
    setAutoDefault(false);
    // The template's default flag is kept in m_default rather than made the widget's default; it
    // compares the low four style bits, which hold the button type.
    setDefault(false);
    ApplyCommonStyles(this, item, true);
    QObject::connect(this, &QPushButton::clicked, this, [this] { NotifyParent(this, BN_CLICKED); });
}

CheckBoxControl::CheckBoxControl(QWidget* parent, const ControlTemplate& item)
    : QCheckBox(ToQt(item.text), parent), Control(item.id) {
    ApplyCommonStyles(this, item, true);
    // clicked, unlike toggled, is not emitted by setChecked, so BM_SETCHECK never notifies the
    // dialog.
    QObject::connect(this, &QCheckBox::clicked, this, [this] { NotifyParent(this, BN_CLICKED); });
}

LRESULT CheckBoxControl::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    handled = true;
    switch (message) {
        case BM_GETCHECK: return isChecked() ? BST_CHECKED : BST_UNCHECKED;
        // Any state other than BST_CHECKED unchecks, so a third state is not kept.
        case BM_SETCHECK: setChecked(wParam == BST_CHECKED); return 0;
        default: handled = false; return 0;
    }
}

// ---- edits -----------------------------------------------------------------------------------------

LineEditControl::LineEditControl(QWidget* parent, const ControlTemplate& item)
    : QLineEdit(parent), Control(item.id) {
    setReadOnly((item.style & ES_READONLY) != 0);
    setAlignment(EditAlignment(item));
    setFrame((item.style & WS_BORDER) != 0);
    // A disabled edit is still a readout (the capture time lives in one): grey, but legible, as the
    // platform draws it.
    QPalette colours = palette();
    // Only the disabled text colour is replaced; every other palette role stays as it was.
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
    setPalette(colours);
    ApplyCommonStyles(this, item, true);
}

TextEditControl::TextEditControl(QWidget* parent, const ControlTemplate& item)
    : QPlainTextEdit(parent), Control(item.id) {
    setReadOnly((item.style & ES_READONLY) != 0);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy((item.style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    ApplyCommonStyles(this, item, true);
}

void TextEditControl::SetText(const QString& text) {
    QString lines = text;
    // Platform text uses CR LF line ends and the widget holds LF only; Text converts back, so
    // "a\r\nb" reads back unchanged.
    setPlainText(lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString TextEditControl::Text() const { return toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")); }

// ---- drop-down lists -------------------------------------------------------------------------------

ComboBoxControl::ComboBoxControl(QWidget* parent, const ControlTemplate& item)
    : QComboBox(parent), Control(item.id) {
    ApplyCommonStyles(this, item, true);
    // Only the operator's choice is a selection change; so is choosing the same entry again.
    QObject::connect(this, &QComboBox::activated, this, [this] { NotifyParent(this, CBN_SELCHANGE); });
}

LRESULT ComboBoxControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    switch (message) {
        case CB_RESETCONTENT:
            clear();
            return 0;
        case CB_ADDSTRING: {
            // Adding an entry selects nothing, unlike the widget's own habit of selecting the first.
            const int selected = currentIndex();
            // lParam is read as a pointer to a null-terminated string.
            addItem(ToQt(reinterpret_cast<LPCTSTR>(lParam)));
            setCurrentIndex(selected);
            // Entries are appended, so the new index is the last one; e.g. the third entry returns
            // 2.
            return count() - 1;
        }
        case CB_GETCOUNT: return count();
        case CB_GETCURSEL: return currentIndex();
        case CB_SETCURSEL: {
            // Casting through intptr_t keeps a negative wParam negative; e.g. -1, or 5 in a
            // three-entry list, clears the selection and returns CB_ERR.
            const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
            const bool valid = index >= 0 && index < count();
            setCurrentIndex(valid ? index : -1);
            return valid ? index : CB_ERR;
        }
        case CB_GETLBTEXT: {
            const int index = static_cast<int>(wParam);
            if (index < 0 || index >= count()) return CB_ERR;
            const QByteArray text = itemText(index).toUtf8();
            // Copies the UTF-8 text with its terminator into the caller's buffer and returns the
            // byte length without it; e.g. "abc" writes 4 bytes and returns 3.
            std::memcpy(reinterpret_cast<char*>(lParam), text.constData(), static_cast<std::size_t>(text.size()) + 1);
            return text.size();
        }
        default: handled = false; return 0;
    }
}

// ---- trackbars -------------------------------------------------------------------------------------

TrackbarControl::TrackbarControl(QWidget* parent, const ControlTemplate& item)
    : QSlider(Qt::Horizontal, parent), Control(item.id) {
    // A range of 0 to 100 and line step 1 hold until the owner sends range messages.
    setRange(0, 100);
    setSingleStep(1);
    UpdateDefaultPageSize();
    setTickPosition((item.style & TBS_BOTH) != 0 ? QSlider::TicksBothSides : QSlider::TicksBelow);
    setTickInterval(1);
    ApplyCommonStyles(this, item, true);
    // Qt actions are only recorded here, before Qt moves the value; the mouse and timer handlers
    // send them after the base handler has run, so each WM_HSCROLL sees the new position.
    QObject::connect(this, &QAbstractSlider::actionTriggered, this,
                     [this](int action) { m_collected.push_back(ScrollCodeOf(action)); });
}

void TrackbarControl::UpdateDefaultPageSize() {
    // Once TBM_SETPAGESIZE has been seen the page step is left alone; otherwise it is a fifth of
    // the range, at least 1, e.g. 20 for 0 to 100 and 1 for 0 to 3.
    if (!m_pageSizeSet) setPageStep(std::max(1, (maximum() - minimum()) / 5));
}

LRESULT TrackbarControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    const int value = static_cast<int>(lParam);
    switch (message) {
        case TBM_GETPOS: return this->value();
        case TBM_GETRANGEMIN: return minimum();
        case TBM_GETRANGEMAX: return maximum();
        case TBM_SETPOS: setValue(value); return 0;  // kept inside the range, as the platform does
        case TBM_SETRANGEMIN: setMinimum(value); UpdateDefaultPageSize(); return 0;
        case TBM_SETRANGEMAX: setMaximum(value); UpdateDefaultPageSize(); return 0;
        // A frequency of 0 or less becomes 1.
        case TBM_SETTICFREQ: setTickInterval(std::max(1, static_cast<int>(wParam))); return 0;
        case TBM_SETPAGESIZE: {
            const int previous = pageStep();
            m_pageSizeSet = true;
            setPageStep(value);
            return previous;
        }
        case TBM_GETPAGESIZE: return pageStep();
        case TBM_SETLINESIZE: {
            const int previous = singleStep();
            setSingleStep(value);
            return previous;
        }
        case TBM_GETLINESIZE: return singleStep();
        default: handled = false; return 0;
    }
}

void TrackbarControl::Scroll(UINT code) {
    // Only thumb codes carry the position in the high word; every other code sends 0 there.
    const unsigned position = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<unsigned>(value()) : 0;
    DeliverMessage(HandleOf(parentWidget()), WM_HSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(HandleOf(this)));
}

void TrackbarControl::SendCollected() {
    std::vector<UINT> codes;
    // Swapped out first, so codes recorded while delivering start a fresh batch instead of
    // changing the vector being looped over.
    codes.swap(m_collected);
    for (UINT code : codes) {
        // A thumb move in the batch makes the mouse release add TB_THUMBPOSITION.
        if (code == TB_THUMBTRACK) m_dragged = true;
        Scroll(code);
    }
}

void TrackbarControl::keyPressEvent(QKeyEvent* event) {
    // The platform's trackbar: left and up go toward the minimum, right and down toward the maximum.
    int target = value();
    UINT code = 0;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: target -= singleStep(), code = TB_LINEUP; break;
        case Qt::Key_Right:
        case Qt::Key_Down: target += singleStep(), code = TB_LINEDOWN; break;
        case Qt::Key_PageUp: target -= pageStep(), code = TB_PAGEUP; break;
        case Qt::Key_PageDown: target += pageStep(), code = TB_PAGEDOWN; break;
        case Qt::Key_Home: target = minimum(), code = TB_TOP; break;
        case Qt::Key_End: target = maximum(), code = TB_BOTTOM; break;
        default: event->ignore(); return;
    }
    // Keys set the value directly, so earlier recorded actions are dropped and one code is sent
    // per press; e.g. Page Down at 40 with page step 20 sets 60 and sends TB_PAGEDOWN.
    m_collected.clear();
    setValue(target);
    Scroll(code);
    event->accept();
}

void TrackbarControl::keyReleaseEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
        case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
            // Auto-repeated releases are skipped, so holding a key sends TB_ENDTRACK once, at the
            // real release.
            if (!event->isAutoRepeat()) Scroll(TB_ENDTRACK);
            event->accept();
            return;
        default: event->ignore();
    }
}

void TrackbarControl::mousePressEvent(QMouseEvent* event) {
    // Codes left from an earlier gesture are discarded before the press is handled.
    m_collected.clear();
    QSlider::mousePressEvent(event);
    // A press that takes the thumb ends with TB_THUMBPOSITION even if the thumb never moves.
    m_dragged = isSliderDown();
    SendCollected();
}

void TrackbarControl::mouseMoveEvent(QMouseEvent* event) {
    QSlider::mouseMoveEvent(event);
    SendCollected();
}

void TrackbarControl::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    SendCollected();
    // A release sends any pending codes, then TB_THUMBPOSITION if the thumb was taken or moved,
    // then TB_ENDTRACK.
    if (m_dragged) Scroll(TB_THUMBPOSITION);
    Scroll(TB_ENDTRACK);
    m_dragged = false;
}

void TrackbarControl::timerEvent(QTimerEvent* event) {
    // Holding the mouse in the channel repeats the page step from the slider's own timer.
    QSlider::timerEvent(event);
    SendCollected();
}

// Ignored wheel events go on to the parent, so the wheel never moves a trackbar.
void TrackbarControl::wheelEvent(QWheelEvent* event) { event->ignore(); }

// ---- static texts ----------------------------------------------------------------------------------

StaticControl::StaticControl(QWidget* parent, const ControlTemplate& item) : QLabel(parent), Control(item.id) {
    if (item.kind == ControlKind::Icon) {
        // Icons are drawn at 32 pixels and kept at the top left.
        setPixmap(IconPixmap(LoadIconResource(item.iconId), 32));
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else {
        setText(ToQt(item.text));
        setWordWrap(true);
        // The low four style bits hold the static's type; SS_CENTER centres, otherwise WS_EX_RIGHT
        // picks right alignment.
        const bool centred = (item.style & 0xF) == SS_CENTER;
        setAlignment((centred ? Qt::AlignHCenter : ((item.exStyle & WS_EX_RIGHT) != 0 ? Qt::AlignRight : Qt::AlignLeft)) |
                     Qt::AlignTop);
    }
    // Plain text format shows markup-like text literally.
    setTextFormat(Qt::PlainText);
    ApplyCommonStyles(this, item, false);
}

GroupBoxControl::GroupBoxControl(QWidget* parent, const ControlTemplate& item)
    : QGroupBox(ToQt(item.text), parent), Control(item.id) {
    ApplyCommonStyles(this, item, false);
}

// ---- hosted controls -------------------------------------------------------------------------------

HostedControlFrame::HostedControlFrame(QWidget* parent, int id) : QWidget(parent), Control(id) {}

HostedControlFrame::~HostedControlFrame() { CloseControl(); }

bool HostedControlFrame::Create(const CLSID& clsid) {
    // Each failed step returns false with whatever was obtained still held in the members;
    // CreateControl then deletes the frame, whose destructor releases them.
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&m_object))))
        return false;
    if (FAILED(m_object->QueryInterface(IHostedControl::kIid, reinterpret_cast<void**>(&m_control)))) return false;
    if (FAILED(m_control->CreateControlWindow(this, ControlId(), &m_window)) || m_window == nullptr) return false;
    // The control's window is reparented to the frame, sized to fill it, and made its focus proxy,
    // so focusing the frame focuses the control.
    m_window->setParent(this);
    m_window->setGeometry(rect());
    m_window->show();
    setFocusProxy(m_window);
    return true;
}

void HostedControlFrame::CloseControl() {
    if (m_control != nullptr) {
        // The control is told to close before its interface is released and its window deleted;
        // the object reference goes last.
        m_control->CloseControl();
        m_control->Release();
        m_control = nullptr;
    }
    // Deleting a null window does nothing, so CloseControl can run twice, e.g. from
    // CloseHostedControls and then the destructor.
    delete m_window;
    m_window = nullptr;
    if (m_object != nullptr) {
        m_object->Release();
        m_object = nullptr;
    }
}

void HostedControlFrame::resizeEvent(QResizeEvent* event) {
    // Keeps the hosted window filling the frame at its new size.
    if (m_window != nullptr) m_window->setGeometry(QRect(QPoint(0, 0), event->size()));
}

IUnknown* HostedControlUnknown(QWidget* widget) {
    auto* frame = dynamic_cast<HostedControlFrame*>(widget);
    // Null for any widget that is not a hosted frame.
    return frame != nullptr ? frame->Object() : nullptr;
}

void CloseHostedControls(QWidget* dialog) {
    // Only direct children of the dialog are closed.
    for (QObject* child : dialog->children())
        if (auto* frame = dynamic_cast<HostedControlFrame*>(child)) frame->CloseControl();
}

// ---- creation --------------------------------------------------------------------------------------

QWidget* CreateControl(QWidget* dialog, const ControlTemplate& item, const QRect& area) {
    QWidget* widget = nullptr;
    switch (item.kind) {
        case ControlKind::PushButton: widget = new PushButtonControl(dialog, item); break;
        case ControlKind::CheckBox: widget = new CheckBoxControl(dialog, item); break;
        case ControlKind::Edit:
            if ((item.style & ES_MULTILINE) != 0)
                widget = new TextEditControl(dialog, item);
            else
                widget = new LineEditControl(dialog, item);
            break;
        case ControlKind::ComboBox: widget = new ComboBoxControl(dialog, item); break;
        case ControlKind::Trackbar: widget = new TrackbarControl(dialog, item); break;
        case ControlKind::Static:
        case ControlKind::Icon: widget = new StaticControl(dialog, item); break;
        case ControlKind::GroupBox: widget = new GroupBoxControl(dialog, item); break;
        case ControlKind::Hosted: {
            auto* frame = new HostedControlFrame(dialog, item.id);
            frame->setGeometry(area);
            // A hosted item with no class id, or whose object fails to start, gives no widget and
            // returns null.
            if (item.clsid == nullptr || !frame->Create(*item.clsid)) {
                delete frame;
                return nullptr;
            }
            // Focus follows WS_TABSTOP as in ApplyCommonStyles: Tab and click when set, click only
            // otherwise.
            frame->setFocusPolicy((item.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
            widget = frame;
            break;
        }
    }
    // A drop-down list's template height is that of its open list; the closed box is one line high.
    QRect placed = area;
    // e.g. a template height of 120 for the open list becomes the box's own hint height, one line.
    if (item.kind == ControlKind::ComboBox) placed.setHeight(widget->sizeHint().height());
    widget->setGeometry(placed);
    return widget;
}

}  // namespace platform
