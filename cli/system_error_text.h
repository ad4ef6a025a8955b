#pragma once

#include <string>

namespace slovokrut::cli {

/// What went wrong for the error number `error`, in Russian for the usual file errors.
std::string SystemErrorText(int error);

}  // namespace slovokrut::cli
