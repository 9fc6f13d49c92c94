// The help engine: the help file is an HTML guide shown in a help window of its own.
#pragma once

#include <string>

class CWnd;

namespace platform {

// Where an application's help file is looked for: in the data folder beside the executable's
// (../share/<name in lower case>/), else next to the executable.
std::string DefaultHelpFilePath(const std::string& appName);
// Opens the file in the help window, or says clearly that there is none.
void ShowHelpFile(const std::string& path, CWnd* owner);

}  // namespace platform
