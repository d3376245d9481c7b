/*
 * Joins the descriptions of at most 20 problems, one per line, then a line counting the rest; for
 * example, 25 problems end with a count of 5.
 */
#include "appcore/problemstext.h"

#include "testfiles/problems.h"

QString problemsText(const QList<Problem>& problems, const QString& fileName) {
    QStringList lines;
    const qsizetype listed = std::min(problems.size(), listedProblems);
    for (qsizetype i = 0; i < listed; ++i)
        lines.append(describe(problems[i], fileName));
    if (problems.size() > listed)
        lines.append(
            QStringLiteral("… и още %1 грешки в същия файл.").arg(problems.size() - listed));
    return lines.join(u'\n');
}
