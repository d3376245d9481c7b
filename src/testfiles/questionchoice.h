#pragma once

#include "testfiles/testfile.h"

#include <QList>
#include <QString>
#include <QStringList>

// Quiz files hold many questions; a test is one matching question among them.

struct QuestionEntry {
    QString name; // empty: the question has none
    SourcePlace place;
};

// The matching question `wanted` names: its name exactly, else its name in any
// letter case, else its number from 1; empty `wanted` is the first. Gives its
// index, or a problem that lists the questions there are. Without matching
// questions the problem names the kinds of the others (`otherKinds`, one entry
// a question) and `howToWriteOne` is its fix.
Outcome<qsizetype, Problem> chooseQuestion(const QList<QuestionEntry>& questions,
                                           const QStringList& otherKinds, const QString& wanted,
                                           const QString& howToWriteOne);

// How messages name a question: „its name“, else its number.
QString questionLabel(const QString& name, qsizetype number);

// chooseQuestion over a reader's own questions, each with a `place` and a
// name that `nameOf` gives.
template <typename Question, typename NameOf>
Outcome<qsizetype, Problem> chooseAmong(const QList<Question>& questions, NameOf nameOf,
                                        const QStringList& otherKinds, const QString& wanted,
                                        const QString& howToWriteOne) {
    QList<QuestionEntry> entries;
    for (const Question& question : questions)
        entries << QuestionEntry{nameOf(question), question.place};
    return chooseQuestion(entries, otherKinds, wanted, howToWriteOne);
}
