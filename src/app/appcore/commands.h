#pragma once

// Runs what printsOnly() recognised: the help, the version, --check and
// --export. Prints to the terminal and returns the exit status.
int runPrintingCommand(int argc, char* argv[]);
