// Dialog templates 100 (About box), 136 (usage terms) and 137 (configuration file).
#include "platform/ui/Resources.h"
#include "res/Templates.h"
#include "res/resource.h"

namespace res {
namespace {

using platform::ControlKind;

// Frame shared by the three modal dialogs: a popup with caption and system menu. DS_SETFONT makes
// each template's font name and size take effect.
constexpr DWORD kModalFrame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The same face as the main dialog, so all four dialogs render text alike.
constexpr const char* kFont = "ＭＳ Ｐゴシック";

}  // namespace

// The icon entry has no text; its final value, IDR_MAINFRAME, selects the icon resource to show.
// The OK button is the default push button, so Enter closes the box.
const platform::DialogTemplate kAboutDialog{
    IDD_ABOUTBOX, "Quadrellのﾊﾞｰｼﾞｮﾝ情報", kModalFrame, 0, 0, 0, 235, 55, kFont, 9,
    {
        {IDC_STATIC, ControlKind::Icon, kChild | SS_ICON, 0, "", 11, 17, 20, 20, nullptr, IDR_MAINFRAME},
        {IDC_STATIC, ControlKind::Static, kChild | SS_LEFT | SS_NOPREFIX, 0, "Quadrell Version 1.0", 40, 10, 119, 8},
        {IDC_STATIC, ControlKind::Static, kChild | SS_LEFT, 0, "4チャンネル同時取込コンソール", 40, 25, 119, 8},
        {IDOK, ControlKind::PushButton, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, "OK", 178, 7, 50, 14},
    }};

// IDOK is the agree button and IDCANCEL the refuse button; the dialog's own text says refusing
// ends the program. The multiline read-only edit starts empty in the template.
const platform::DialogTemplate kTermsDialog{
    IDD_TERMS, "Morvex Sample Program.", kModalFrame, 0, 0, 0, 213, 232, kFont, 9,
    {
        {IDOK, ControlKind::PushButton, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, "同意します", 25, 197, 76, 28},
        {IDCANCEL, ControlKind::PushButton, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, "同意しません", 112, 197, 76, 28},
        {IDC_STATIC, ControlKind::Static, kChild | SS_LEFT, 0, "以下の利用許諾事項をよくお読みください。", 14, 14, 150, 14},
        {IDC_TERMS_TEXT, ControlKind::Edit, kChild | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_READONLY | ES_WANTRETURN,
         0, "", 15, 31, 181, 132},
        {IDC_STATIC, ControlKind::Static, kChild | SS_LEFT, 0,
         "上記の利用許諾事項の内容に同意しますか？[同意しない] をクリックするとプログラムを終了します｡", 17, 171, 166, 23},
    }};

// OK is the default button. The path edit and Browse reuse numbers 1022 and 1023 that the main
// dialog gives to two displays. That is harmless only because identifiers need to be unique within
// one dialog.
const platform::DialogTemplate kConfigFileDialog{
    IDD_CONFIG_FILE, "ビデオ設定ファイルの選択", kModalFrame, 0, 0, 0, 306, 110, kFont, 9,
    {
        {IDC_CONFIG_PATH, ControlKind::Edit, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, "", 20, 53, 186, 15},
        {IDC_BROWSE, ControlKind::PushButton, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, "Browse...", 212, 51, 34, 18},
        {IDOK, ControlKind::PushButton, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, "OK", 244, 7, 50, 14},
        {IDC_STATIC, ControlKind::Static, kChild | SS_LEFT, 0, "Skarnel用ビデオ設定ファイルを選択してください。", 16, 14, 214, 18},
        {IDC_STATIC, ControlKind::Static, kChild | SS_LEFT, 0, "（ハルヴェン製キャプチャカードは利用できません)", 18, 33, 163, 15},
    }};

}  // namespace res
