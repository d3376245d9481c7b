#pragma once

#include "content/testcontent.h"
#include "pictures/picturecontent.h"
#include "testfiles/testfile.h"
#include "ui/qtfontplatform.h"
#include "ui/qtprogramend.h"

#include <QList>
#include <QString>

#include <memory>

class TestRun;
class MainWindow;

// One test being taken: its content, the main window's model and the main
// window, made only once the whole test has been read and found sound.
// Needs a QApplication.
class TestSession {
public:
    // The built-in test.
    TestSession();
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    // The test in `path`, or every problem found in it.
    static Outcome<std::unique_ptr<TestSession>, QList<Problem>>
    open(const QString& path, const QString& question, const ListChoice& list = {});

    TestRun& model() { return *m_model; }
    // The results folder the test file names, made absolute from the file's
    // own folder; empty when it names none.
    const QString& resultsFolder() const { return m_resultsFolder; }
    // How the test gives marks: the linear rule unless its file sets one.
    const MarkRule& markRule() const { return m_markRule; }
    MainWindow& window() { return *m_window; }

private:
    TestSession(std::unique_ptr<TestContent> content, PictureContentData pictures);

    std::unique_ptr<TestContent> m_ownContent; // empty for the built-in test
    PictureContentData m_pictures;
    QtFontPlatform m_fonts;
    QtProgramEnd m_programEnd;
    std::unique_ptr<TestRun> m_model;
    std::unique_ptr<MainWindow> m_window;
    QString m_resultsFolder;
    MarkRule m_markRule;
};

// Qt's own words (file dialogs, buttons) in Bulgarian. Needs a QApplication.
void useBulgarianQtTexts();
// The file dialog of "Отвори тест…"; empty when the user cancels.
QString chooseTestFile();

struct CommandLine;
// Sets up the application, opens the test the command line names (the
// built-in one without a file) and runs it; returns the exit status.
int takeTest(const CommandLine& line);
