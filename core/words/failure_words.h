#pragma once

// The words for a failure that reaches a user, whichever front end shows it: the window in its
// error box, the command line after «slovokrut-cli:», the page under its button.

#include <exception>
#include <string>

namespace slovokrut {

/// What `failure` says, in lower case as RefusalWords puts it: a refusal of the core with its
/// place, memory that ran out (std::bad_alloc, or a size past what a string holds) as the
/// core's OutOfMemory, any other std::exception by its what(), and anything else as an
/// unexpected failure.
std::string FailureWords(const std::exception_ptr& failure);

}  // namespace slovokrut
