/*
 * Builds the About box from its dialog template, with no parent given.
 */
#include "dialogs/AboutDlg.h"

CAboutDlg::CAboutDlg() : CDialog(IDD) {}
