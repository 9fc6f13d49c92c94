// Resource identifiers of the console: dialogs, controls, strings, the icon and the system-menu entry.
#pragma once

// Numbers for templates, the About string and the icon. The platform registrations pass them as
// keys, so each must stay distinct within its kind.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_QUADRELL_DIALOG = 102;
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDD_TERMS = 136;
inline constexpr unsigned IDD_CONFIG_FILE = 137;

// Command sent through the system menu for the About entry. Windows reserves the low four bits of
// WM_SYSCOMMAND values, so this value keeps them zero.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Shared by every control that is never looked up, so many controls may carry it.
inline constexpr int IDC_STATIC = -1;

// Main dialog.
inline constexpr int IDC_FREERUN = 1001;
inline constexpr int IDC_GRAB = 1002;
inline constexpr int IDC_SAVE_IMAGE = 1003;
inline constexpr int IDC_SLIDER_OFFSET = 1004;
inline constexpr int IDC_SLIDER_EXPOSURE = 1005;
inline constexpr int IDC_SLIDER_BINLEVEL = 1006;
inline constexpr int IDC_ZOOM_OUT = 1007;
inline constexpr int IDC_ZOOM_IN = 1008;
inline constexpr int IDC_ZOOM_ONE = 1009;
inline constexpr int IDC_ZOOM_FIT = 1010;
inline constexpr int IDC_ASCOPE = 1011;
inline constexpr int IDC_CHANNEL = 1012;
inline constexpr int IDC_TRIGGER = 1013;
inline constexpr int IDC_BINMODE = 1015;
// Display identifiers do not follow screen order. BR is 1021, TR 1022, TL 1023 and BL 1024, while
// the tests address them as slots TL, TR, BL, BR.
inline constexpr int IDC_DISPLAY_BR = 1021;
inline constexpr int IDC_DISPLAY_TR = 1022;
inline constexpr int IDC_DISPLAY_TL = 1023;
inline constexpr int IDC_DISPLAY_BL = 1024;
inline constexpr int IDC_RESELECT_CONFIG = 1030;
inline constexpr int IDC_ELAPSED = 1032;
inline constexpr int IDC_EXPOSURE_EDIT = 1036;
inline constexpr int IDC_OFFSET_EDIT = 1037;
inline constexpr int IDC_BINLEVEL_EDIT = 1039;

// Usage-terms dialog.
inline constexpr int IDC_TERMS_TEXT = 1020;

// Configuration-file dialog.
inline constexpr int IDC_CONFIG_PATH = 1022;
// The terms and configuration dialogs reuse 1020, 1022 and 1023, numbers the main dialog also
// uses. Changing one of them does not require changing the others.
inline constexpr int IDC_BROWSE = 1023;
