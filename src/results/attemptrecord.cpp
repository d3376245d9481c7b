/*
 * Helpers around one attempt record: its duration and mark, the pairs a test yields, who takes the
 * attempt and on which computer, and name and length checks that count a surrogate pair as one
 * character.
 */
#include "results/attemptrecord.h"

#include "content/testcontent.h"

#include <QSysInfo>

#include <algorithm>

qint64 AttemptRecord::durationSeconds() const {
    // An unset start or end gives 0, and so does an end before the start.
    if (!started.isValid() || !ended.isValid()) return 0;
    return std::max<qint64>(0, started.secsTo(ended));
}

std::optional<Mark> AttemptRecord::mark() const {
    // Unfinished attempts get no mark, whatever rightCount holds.
    if (!finished) return std::nullopt;
    return markRule.markFor(rightCount, combinations);
}

QList<PairRecord> recordedPairs(const TestContent& content) {
    // Pairs by position, up to the shorter side: 5 left and 4 right phrases give 4 pairs.
    const int count = std::min(content.leftPhrases().count(), content.rightPhrases().count());
    QList<PairRecord> pairs;
    pairs.reserve(count);
    for (int i = 0; i < count; ++i)
        pairs.append({content.leftPhrases().item(i), content.rightPhrases().item(i)});
    return pairs;
}

Identity machineIdentity(const QString& pupil) {
    // The login is tried from USER, then USERNAME, then LOGNAME; if all three are empty it stays
    // empty.
    QString login = qEnvironmentVariable("USER");
    if (login.isEmpty()) login = qEnvironmentVariable("USERNAME");
    if (login.isEmpty()) login = qEnvironmentVariable("LOGNAME");
    return {pupil, cutToLength(login, maxAccountName),
            cutToLength(QSysInfo::machineHostName(), maxAccountName)};
}

std::optional<QString> acceptedPupilName(const QString& typed) {
    // Trimming comes before the removal, so a name made only of control characters still ends
    // empty and is refused; the length limit counts UTF-16 units.
    QString name = typed.simplified();
    // Control characters would only garble the report and the tables.
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (name.isEmpty() || name.size() > maxPupilName) return std::nullopt;
    return name;
}

qsizetype characterCount(QStringView text) {
    qsizetype pairs = 0;
    // Each high surrogate followed by a low one counts once, and a lone half counts as one: "a"
    // plus one emoji is 3 units and 2 characters.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    }
    return text.size() - pairs;
}

QString cutToLength(const QString& text, int longest) {
    qsizetype end = 0;
    // Steps one character at a time, taking both halves of a pair together: "a" plus an emoji cut
    // to 1 gives "a", and cut to 2 gives all 3 units.
    for (int n = 0; n < longest && end < text.size(); ++n) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

QString resultText(int percent) {
    return QStringLiteral("Верни: ") + QString::number(percent) + u'%';
}
