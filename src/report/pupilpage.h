#pragma once

#include "results/attemptrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A page for one pupil, to print and hand out: each attempt of theirs with
// its result and mark, and every pair with their answer, the right partner
// and whether they asked for an explanation.

// The page of `pupil` from their `attempts`, by start. `made` is when it was made.
QByteArray pupilPageHtml(const QString& pupil, QList<const AttemptRecord*> attempts,
                         const QDateTime& made);

// The file name of a pupil's page: "pupil-" and the name in letters and
// digits, anything else between them one "-": "pupil-Иван-Петров.html".
QString pupilPageName(const QString& pupil);

// What every pupil's page starts with; a file of that name without it is
// not this program's and is never replaced.
extern const char pupilPageSignature[];
