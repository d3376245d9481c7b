/*
 * Picks one matching question out of a quiz file by the name or number the user wants, and builds
 * the message when none fits. chooseQuestion tries the exact name, then the name in any letter
 * case, then a number from 1. The helpers only shape problem texts: a numbered list of the
 * candidates, or, when there are none, a count of the other question kinds.
 */
#include "testfiles/questionchoice.h"

#include <QMap>

QString questionLabel(const QString& name, qsizetype number) {
    if (name.isEmpty()) return QStringLiteral("№ %1").arg(number);
    return QStringLiteral("„%1“").arg(name);
}

namespace {

// The entries are numbered from 1, the same numbering chooseQuestion accepts, so a number can be
// copied straight from the message.
QString listOf(const QList<QuestionEntry>& questions) {
    QStringList entries;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        QString entry = QStringLiteral("%1. ").arg(i + 1);
        entry += questions[i].name.isEmpty() ? QStringLiteral("(без име)")
                                             : QStringLiteral("„%1“").arg(questions[i].name);
        if (questions[i].place.line > 0)
            entry += QStringLiteral(" (ред %1)").arg(questions[i].place.line);
        entries << entry;
    }
    return entries.join(QStringLiteral("; "));
}

Problem noMatchingQuestion(const QStringList& kinds, const QString& fix) {
    Problem problem;
    problem.fix = fix;
    if (kinds.isEmpty()) {
        problem.what = QStringLiteral("Във файла няма нито един въпрос.");
        return problem;
    }
    // Kinds in the order the file first has them.
    QStringList order;
    // A QMap alone would list kinds sorted, so `order` keeps first appearance: kinds [a, b, a]
    // give "a (2), b (1)".
    QMap<QString, int> counts;
    for (const QString& kind : kinds) {
        if (!counts.contains(kind)) order << kind;
        ++counts[kind];
    }
    QStringList parts;
    for (const QString& kind : order)
        parts << QStringLiteral("%1 (%2)").arg(kind, QString::number(counts[kind]));
    problem.what =
        QStringLiteral("Във файла няма въпрос за съчетаване; има само въпроси от вида: %1.")
            .arg(parts.join(QStringLiteral(", ")));
    return problem;
}

} // namespace

Outcome<qsizetype, Problem> chooseQuestion(const QList<QuestionEntry>& questions,
                                           const QStringList& otherKinds, const QString& wanted,
                                           const QString& howToWriteOne) {
    if (questions.isEmpty()) return noMatchingQuestion(otherKinds, howToWriteOne);
    if (wanted.isEmpty()) return qsizetype{0};
    // The exact pass covers every question before any case-insensitive match is tried. With names
    // "Verbs" and "verbs", wanted "verbs" picks index 1, not 0.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (qsizetype i = 0; i < questions.size(); ++i) {
            if (!questions[i].name.isEmpty() &&
                questions[i].name.compare(wanted.trimmed(), sensitivity) == 0)
                return i;
        }
    }
    bool isNumber = false;
    const qlonglong number = wanted.trimmed().toLongLong(&isNumber);
    // Names are tried before numbers, so a question named "2" is found by its name before the
    // number 2 is read as the second question.
    if (isNumber && number >= 1 && number <= questions.size()) return qsizetype(number - 1);

    Problem problem;
    const QString asked = isNumber ? QStringLiteral("с номер %1").arg(wanted.trimmed())
                                   : QStringLiteral("„%1“").arg(wanted);
    problem.what = QStringLiteral("Във файла няма въпрос за съчетаване %1. Въпросите за "
                                  "съчетаване в него са: %2.")
                       .arg(asked, listOf(questions));
    problem.fix =
        QStringLiteral("Посочете името на един от тези въпроси или номера му (от 1 до %1).")
            .arg(questions.size());
    return problem;
}
