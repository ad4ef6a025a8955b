/*
 * Hands the arguments to Run and exits with its result.
 */
#include "cli/run.h"

int main(int argc, char** argv) { return slovokrut::cli::Run(argc, argv); }
