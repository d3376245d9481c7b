/*
 * Checks how parseCommandLine reads the worksheet and print-dialog arguments. Each case line is
 * split on spaces and given a program name in front, and the parsed action, test file, output path
 * and shuffle seed are compared with the expected ones. Lines that combine clashing options, or
 * give a bad seed, must come back as Refuse with a non-empty message.
 */
#include "appcore/commandline.h"

#include <gtest/gtest.h>

namespace {

CommandLine parse(const char* line) {
    // Prepends a program name as the first argument, as a real command line has; empty pieces are
    // skipped, so doubled spaces in a case change nothing.
    return parseCommandLine(QStringList{QStringLiteral("ziven")} +
                            QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts));
}

TEST(WorksheetCommandLine, TakesTheTestAndItsReadingOptions) {
    using Action = CommandLine::Action;
    const struct {
        const char* line;
        Action action;
        const char* file;
        std::optional<std::uint64_t> shuffle;
    } cases[] = {
        {"--worksheet out.pdf", Action::Worksheet, "", {}},
        {"--worksheet out.pdf t.xlsx --sheet 2 --columns B,C", Action::Worksheet, "t.xlsx", {}},
        {"--worksheet out.pdf --shuffle 18446744073709551615 q.xml --question 2", Action::Worksheet,
         "q.xml", 18446744073709551615ULL},
        {"--print-dialog", Action::PrintDialog, "", {}},
        {"--print-dialog --shuffle 0 --sheet 2", Action::PrintDialog, "", 0},
        {"--print-dialog t.ziven", Action::PrintDialog, "t.ziven", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const CommandLine line = parse(c.line);
        // The parser's message is printed when the action differs, to show why a line was refused.
        EXPECT_EQ(line.action, c.action) << line.message.toStdString();
        EXPECT_EQ(line.file, QString::fromUtf8(c.file));
        EXPECT_EQ(line.shuffle, c.shuffle);
        if (c.action == Action::Worksheet) {
            EXPECT_EQ(line.worksheet, QStringLiteral("out.pdf"));
        }
    }
}

TEST(WorksheetCommandLine, RefusesWhatDoesNotGoWithIt) {
    // Covers clashing actions, a question without a file, two files, a shuffle without a worksheet
    // or print dialog, negative, non-numeric and one-past-64-bit seeds, and an empty --worksheet=
    // value.
    for (const char* refused :
         {"--worksheet out.pdf --print-dialog", "--worksheet out.pdf --check t.ziven",
          "--worksheet out.pdf --results /srv/5b", "--print-dialog --open-dialog",
          "--worksheet out.pdf --question 2", "--worksheet out.pdf a.ziven b.ziven", "--shuffle 3",
          "--shuffle 3 t.ziven", "--worksheet out.pdf --shuffle -1",
          "--worksheet out.pdf --shuffle desk",
          "--worksheet out.pdf --shuffle 18446744073709551616", "--worksheet="}) {
        SCOPED_TRACE(refused);
        const CommandLine line = parse(refused);
        EXPECT_EQ(line.action, CommandLine::Action::Refuse);
        EXPECT_FALSE(line.message.isEmpty());
    }
}

} // namespace
