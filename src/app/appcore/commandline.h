#pragma once

#include "testfiles/testfile.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the program was asked to do. Decided before any window exists, so
// that the commands that print need no display.
struct CommandLine {
    enum class Action {
        TakeTest,
        Check,
        Export,
        Report,
        Worksheet,   // write the test's worksheet and key as a PDF, no window
        PrintDialog, // choose a test and print its worksheet through the print dialog
        Help,
        Version,
        Refuse
    };
    Action action = Action::TakeTest;
    QString file;            // the test to take, check or export (empty: the built-in one), the
                             // folder to report on
    QString target;          // Export: where the test is written; "-" for standard output
    bool replace = false;    // Export: an existing target may be replaced (--force)
    QString results;         // --results: the folder each attempt's record goes into; empty: none
    QString question;        // which question of a file with several: a name or a number from 1
    QString message;         // for Help and Refuse: what to print
    ListChoice list;         // how to read a text list or a workbook
    bool chooseFile = false; // TakeTest: ask for the test in a file dialog first
    QString worksheet;       // Worksheet: the PDF to write
    std::optional<std::uint64_t> shuffle; // a worksheet's variant: the order of its letters
    QStringList pupils; // Report: the pupils to write a page of their own for besides
};

// Exit statuses, as the manual page lists them.
namespace exitstatus {
inline constexpr int ok = 0;
inline constexpr int usage = 1;   // a wrong command line or settings file, a file that could not
                                  // be written, or no graphical desktop for a test to be taken
inline constexpr int badTest = 2; // the test file could not be read or has problems
} // namespace exitstatus

// The arguments as the application would give them, before any application
// object exists.
QStringList argumentsOf(int argc, char* argv[]);

// `arguments` as the application gives them (the program's name first).
CommandLine parseCommandLine(const QStringList& arguments);
