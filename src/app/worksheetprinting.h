#pragma once

struct CommandLine;

// The launcher's "Печат на тест…": asks for the test (unless the command
// line names one) and prints its worksheet and key through the system's
// print dialog, which can also save a PDF. Needs a QApplication; returns the
// exit status.
int printThroughDialog(const CommandLine& line);
