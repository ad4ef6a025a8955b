#pragma once

namespace slovokrut::cli {

/// Runs the command line over its inputs: the result goes to standard output, a message
/// for each failure to standard error. Returns the exit code.
int Run(int argc, char** argv);

}  // namespace slovokrut::cli
