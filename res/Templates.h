// The console's resources, registered with the platform when the program starts.
#pragma once

#include "platform/ui/Resources.h"

namespace res {

extern const platform::DialogTemplate kQuadrellDialog;
extern const platform::DialogTemplate kAboutDialog;
extern const platform::DialogTemplate kTermsDialog;
extern const platform::DialogTemplate kConfigFileDialog;
extern const platform::IconResource kMainIcon;

}  // namespace res
