#pragma once

#include <string>

namespace slovokrut::cli {

/// What went wrong for the error number `error`, in Russian for the usual file and stream
/// errors; the system's own words for the rest.
std::string SystemErrorText(int error);

}  // namespace slovokrut::cli
