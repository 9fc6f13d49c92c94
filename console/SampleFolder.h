// Where the browse dialog for configuration files opens.
#pragma once

#include <string>

// The folder of the board's sample configurations: on Windows the vendor's fixed folder; here the
// folder installed with the console (share/quadrell/samples beside the executable's folder).
std::string ConfigurationFolder();
