// Makes the resources known to the platform before main() runs, as the platform finds a program's
// resources in its executable. This file is linked straight into every program that shows dialogs.
#include "res/Templates.h"
#include "res/resource.h"

namespace {

struct ResourceRegistration {
    ResourceRegistration() {
        platform::RegisterDialogTemplate(&res::kQuadrellDialog);
        platform::RegisterDialogTemplate(&res::kAboutDialog);
        platform::RegisterDialogTemplate(&res::kTermsDialog);
        platform::RegisterDialogTemplate(&res::kConfigFileDialog);
        platform::RegisterString(IDS_ABOUTBOX, "Quadrell のﾊﾞｰｼﾞｮﾝ情報(&A)...");
        platform::RegisterIcon(&res::kMainIcon);
    }
};

const ResourceRegistration registration;

}  // namespace
