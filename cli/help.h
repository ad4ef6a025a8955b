#pragma once

#include <string>

namespace slovokrut::cli {

/// The text of --help: usage, every mode with an example, the options and the exit codes.
std::string HelpText();

std::string VersionText();

}  // namespace slovokrut::cli
