#pragma once

#include "results/attemptrecord.h"
#include "results/wholefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The folder that records go into, often a shared folder of the school
// network that many computers write into at once, with a folder on this
// computer that keeps what could not be written there until it can be.

// A record's file name: its start time, this computer and a random part, so
// that no two computers, nor two attempts on one, ever choose the same.
QString recordFileName(const AttemptRecord& record);

// The names of the records in `folder`, sorted: every "*.json" that is not
// hidden, whatever it turns out to be when opened. At most the first
// maxRecordFiles and one more, which tells that there are more.
inline constexpr qsizetype maxRecordFiles = 100000;
QStringList recordFiles(const QString& folder);

// Where records that could not be delivered wait: the program's data
// folder of this account. Touches the platform's paths; call it only with
// results on.
QString defaultPendingRoot();

class ResultsFolder {
public:
    // Writes go through `calls`, which must outlive the folder.
    ResultsFolder(QString folder, QString pendingRoot, const FileCalls& calls = systemFileCalls());

    const QString& folder() const { return m_folder; }
    const FileCalls& calls() const { return *m_calls; }
    // This folder's waiting records, kept apart from other folders'.
    QString pendingFolder() const;

    // Whether a record can be written into the folder now, or why not. Tries
    // a real write, as permissions alone do not tell about a share.
    Outcome<void, QString> probeWrite() const;

    struct Saved {
        enum class Where { Folder, Pending, Nowhere };
        Where where = Where::Nowhere;
        QString path;   // the record's file
        QString reason; // why not in the folder; empty when it is there
    };
    // Into the folder, whole, or else into the pending folder; never lost
    // quietly, and never left cut in either.
    Saved save(const AttemptRecord& record) const;

    struct Delivery {
        int delivered = 0;
        int waiting = 0; // still in the pending folder
    };
    // Moves the waiting records into the folder, each whole, under the name
    // it was given; one delivered twice replaces itself.
    Delivery deliverPending() const;

private:
    QString m_folder;
    QString m_pendingRoot;
    const FileCalls* m_calls;
};

// What the pupil is told, in full sentences.
QString unwritableMessage(const QString& folder, const QString& reason);
QString savedMessage(const ResultsFolder::Saved& saved, const QString& folder);
