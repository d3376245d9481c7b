#pragma once

#include "testfiles/testfile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// Quiz files hold many questions; a test is one matching question among them.

struct QuestionEntry {
    QString name; // empty: the question has none
    SourcePlace place;
};

// The question `wanted` names: its name exactly, else its name in any letter
// case, else its number from 1; empty `wanted` is the first. Gives its index,
// or a problem that lists the questions there are.
std::variant<qsizetype, Problem> chooseQuestion(const QList<QuestionEntry>& questions,
                                                const QString& wanted);

// How messages name a question: „its name“, else its number.
QString questionLabel(const QString& name, qsizetype number);

// The problem of a file without a matching question. `kinds` holds the kind of
// every other question, one entry a question; `fix` says how to write one.
Problem noMatchingQuestion(const QStringList& kinds, const QString& fix);
