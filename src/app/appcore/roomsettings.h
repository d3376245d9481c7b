#pragma once

#include "core/outcome.h"

#include <QString>
#include <QStringList>

#include <optional>

// The settings of a computer room: `ziven/ziven.conf` (INI, "key = value")
// in the platform's configuration folders. An administrator copies the
// system-wide one ($XDG_CONFIG_DIRS, /etc/xdg) to every computer; a user's
// own ($XDG_CONFIG_HOME, ~/.config) wins over it key by key.

struct Setting {
    enum class Scope { User, System };
    QString value;
    QString file; // the settings file that set it
    Scope scope = Scope::System;
};

struct RoomSettings {
    std::optional<Setting> results; // an absolute folder; not checked to exist (a share may be
                                    // down), only not to be something else
    std::optional<Setting> test;    // an absolute path: the test to open without a file
    QString openFolder; // where "Отвори тест…" last found a test; empty: none yet
};

// The settings files, the one that wins first: the user's, then each
// system-wide one.
QStringList settingsFiles();

// The settings, or every problem found in them, each a whole Bulgarian
// sentence that names the file and says how to mend it. No file at all is
// no problem: the settings are then empty.
Outcome<RoomSettings, QStringList> readRoomSettings();

// Keeps `folder` in the user's settings as where the next "Отвори тест…"
// starts; or why it could not.
Outcome<void, QString> rememberOpenFolder(const QString& folder);

// Where an attempt's record goes, and who said so. The command line wins
// over a test file's own folder, which wins over the user's settings, then
// the computer's: the nearer to this one test, the more it knows.
struct ResultsChoice {
    enum class Source { None, CommandLine, TestFile, UserSettings, SystemSettings };
    Source source = Source::None;
    QString folder;       // absolute; empty when Source::None
    QString settingsFile; // for the two settings sources
};

// `commandLine` as given (relative to the working folder); `testFile` as
// the test file's own key made absolute, or empty.
ResultsChoice chooseResults(const QString& commandLine, const QString& testFile,
                            const RoomSettings& settings);

// The one line --check prints about results: the folder, its source and
// whether a record can be written there (`writable`: none, or why not).
QString resultsLine(const ResultsChoice& choice, const std::optional<QString>& notWritable);
