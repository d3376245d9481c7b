#pragma once

struct CommandLine;

// Runs what needs no window: the help, the version, --check, --export,
// --report and the refusal of a wrong command line. Prints to the terminal
// and returns the exit status.
int runPrintingCommand(int argc, char* argv[], const CommandLine& line);
