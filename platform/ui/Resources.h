// Resources held as data: dialog templates, the string table and icons. The application's res/ folder
// registers its resources at start-up; dialogs and strings are then found by identifier, as the
// platform finds them in the executable's resources.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/WinTypes.h"

namespace platform {

enum class ControlKind { PushButton, CheckBox, Edit, ComboBox, Trackbar, Static, GroupBox, Icon, Hosted };

// One control of a dialog template. Rectangles are in dialog units.
struct ControlTemplate {
    int id;
    ControlKind kind;
    DWORD style;
    DWORD exStyle;
    const char* text;
    short x, y, cx, cy;
    const CLSID* clsid = nullptr;  // hosted controls: the component that makes the control
    UINT iconId = 0;               // static icons: the icon resource shown
};

struct DialogTemplate {
    UINT id;
    const char* caption;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    const char* fontFace;
    int pointSize;
    std::vector<ControlTemplate> controls;  // template order, which is also the tab order
};

// An icon image drawn as text: one character a pixel, looked up in the palette (ARGB).
struct IconImage {
    int size;
    std::vector<const char*> rows;
    std::vector<std::pair<char, std::uint32_t>> palette;
};

struct IconResource {
    UINT id;
    std::vector<IconImage> images;
};

void RegisterDialogTemplate(const DialogTemplate* dialog);
const DialogTemplate* FindDialogTemplate(UINT id);
void RegisterString(UINT id, const char* text);
const char* FindString(UINT id);
void RegisterIcon(const IconResource* icon);
const IconResource* FindIcon(UINT id);

}  // namespace platform
