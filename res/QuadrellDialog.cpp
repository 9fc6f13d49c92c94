// Dialog template 102: the console's main dialog.
#include "components/ClassIds.h"
#include "platform/ui/Resources.h"
#include "res/Templates.h"
#include "res/resource.h"

namespace res {
namespace {

using platform::ControlKind;

// Base style that every control style below builds on: the control is a child of the dialog and
// visible when it is created.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Tab-reachable push buttons. The Grab entry ORs WS_DISABLED onto this, so Grab is created greyed
// out while Freerun is not.
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// With CBS_DROPDOWNLIST the user can only pick listed entries and cannot type. The height of 98
// given in each combo-box entry is the height of the opened list, not of the closed box.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// Each number field sits next to its slider. It is read-only, so the value changes only through
// the slider. Its entries add WS_EX_RIGHT to right-align the digits.
constexpr DWORD kNumberField = kChild | WS_TABSTOP | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
// TBS_AUTOTICKS draws one tick per value in the slider's range, and TBS_BOTH puts ticks on both
// sides. The label pairs "-128"/"127", "1"/"250" and "0"/"255" show the range each slider is meant
// to cover.
constexpr DWORD kTrackbar = kChild | WS_TABSTOP | TBS_AUTOTICKS | TBS_BOTH;
// Style for the hosted image displays. They only need to be visible tab stops; everything they
// draw comes from the component created from the class identifier in their entry.
constexpr DWORD kDisplay = kChild | WS_TABSTOP;
// Left-aligned labels. Several labels use IDC_STATIC because nothing looks them up; those with
// their own numbers (1014 to 1020) can be addressed individually.
constexpr DWORD kLabel = kChild | WS_GROUP | SS_LEFT;
constexpr DWORD kCentredLabel = kChild | WS_GROUP | SS_CENTER;
// Group boxes frame each slider together with its number field and range labels. They carry no tab
// stop.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;

}  // namespace

// Coordinates are dialog units, scaled from the 9-point font named here, in a 483 x 355 dialog.
// The controls sit in a column at x 160 or less. The four hosted displays form a 2 x 2 grid: left
// column x 182, right column x 330, top row y 11, bottom row y 181, each 143 x 150. Only Hosted
// entries carry the trailing class identifier.
const platform::DialogTemplate kQuadrellDialog{
    IDD_QUADRELL_DIALOG,
    "MorvexSample - ビデオ同時取込",
    WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT,
    WS_EX_APPWINDOW,
    0, 0, 483, 355,
    "ＭＳ Ｐゴシック",
    9,
    {
        {IDC_GRAB, ControlKind::PushButton, kButton | WS_DISABLED, 0, "Grab", 63, 4, 47, 18},
        {IDC_FREERUN, ControlKind::PushButton, kButton, 0, "Freerun", 115, 4, 47, 18},
        {IDC_CHANNEL, ControlKind::ComboBox, kList, 0, "", 70, 29, 40, 98},
        {IDC_TRIGGER, ControlKind::ComboBox, kList, 0, "", 70, 45, 69, 98},
        {IDC_OFFSET_EDIT, ControlKind::Edit, kNumberField, WS_EX_RIGHT, "", 6, 84, 28, 14},
        {IDC_SLIDER_OFFSET, ControlKind::Trackbar, kTrackbar, 0, "Slider1", 51, 83, 99, 14},
        {IDC_EXPOSURE_EDIT, ControlKind::Edit, kNumberField, WS_EX_RIGHT, "", 7, 129, 28, 14},
        {IDC_SLIDER_EXPOSURE, ControlKind::Trackbar, kTrackbar, 0, "Slider1", 51, 129, 99, 14},
        {IDC_BINMODE, ControlKind::ComboBox, kList, 0, "", 58, 153, 100, 98},
        {IDC_BINLEVEL_EDIT, ControlKind::Edit, kNumberField, WS_EX_RIGHT, "", 8, 193, 28, 14},
        {IDC_SLIDER_BINLEVEL, ControlKind::Trackbar, kTrackbar, 0, "Slider1", 52, 193, 99, 14},
        {IDC_RESELECT_CONFIG, ControlKind::PushButton, kButton, 0, "ビデオ設定ファイル再選択", 44, 218, 116, 19},
        {IDC_SAVE_IMAGE, ControlKind::PushButton, kButton, 0, "画像ファイル保存", 100, 241, 60, 17},
        {IDC_ZOOM_OUT, ControlKind::PushButton, kButton, 0, "－", 12, 274, 29, 17},
        {IDC_ZOOM_IN, ControlKind::PushButton, kButton, 0, "＋", 45, 273, 29, 17},
        {IDC_ZOOM_ONE, ControlKind::PushButton, kButton, 0, "x1", 91, 274, 29, 17},
        {IDC_ZOOM_FIT, ControlKind::PushButton, kButton, 0, "Full", 124, 273, 29, 17},
        {IDC_ASCOPE, ControlKind::CheckBox, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, "AScope", 7, 314, 53, 11},
        {IDC_DISPLAY_TR, ControlKind::Hosted, kDisplay, 0, "", 330, 11, 143, 150, &CLSID_ImageDisplay},
        {IDC_DISPLAY_BR, ControlKind::Hosted, kDisplay, 0, "", 330, 181, 143, 150, &CLSID_ImageDisplay},
        {IDC_STATIC, ControlKind::GroupBox, kGroup, 0, "ビデオオフセット", 3, 64, 157, 40},
        {1016, ControlKind::Static, kLabel, WS_EX_RIGHT, "ビデオチャンネル", 4, 31, 58, 12},
        {1017, ControlKind::Static, kLabel, WS_EX_RIGHT, "トリガモード", 20, 47, 41, 12},
        {IDC_ELAPSED, ControlKind::Edit, kChild | WS_TABSTOP | WS_BORDER | WS_DISABLED | ES_AUTOHSCROLL, WS_EX_RIGHT, "", 3, 4, 53, 14},
        {1014, ControlKind::Static, kLabel, 0, "-128", 47, 73, 21, 8},
        {1018, ControlKind::Static, kLabel, 0, "127", 141, 73, 16, 8},
        {IDC_STATIC, ControlKind::GroupBox, kGroup, 0, "露光時間(トリガモードのみ有効)", 3, 110, 157, 40},
        {1019, ControlKind::Static, kLabel, 0, "ms", 37, 131, 14, 12},
        {IDC_STATIC, ControlKind::Static, kCentredLabel, 0, "1", 47, 120, 21, 8},
        {IDC_STATIC, ControlKind::Static, kCentredLabel, 0, "250", 141, 120, 16, 8},
        {1020, ControlKind::Static, kCentredLabel, WS_EX_RIGHT, "HW２値化モード", 2, 155, 50, 12},
        {IDC_STATIC, ControlKind::GroupBox, kGroup, 0, "ハードウェア２値化レベル", 4, 173, 157, 40},
        {IDC_STATIC, ControlKind::Static, kCentredLabel, 0, "0", 48, 183, 21, 8},
        {IDC_STATIC, ControlKind::Static, kLabel, 0, "255", 142, 183, 16, 8},
        {IDC_STATIC, ControlKind::GroupBox, kGroup, 0, "表示サイズ", 4, 259, 157, 40},
        {IDC_DISPLAY_TL, ControlKind::Hosted, kDisplay, 0, "", 182, 11, 143, 150, &CLSID_ImageDisplay},
        {IDC_DISPLAY_BL, ControlKind::Hosted, kDisplay, 0, "", 182, 181, 143, 150, &CLSID_ImageDisplay},
    }};

}  // namespace res
