#include "results/attemptrecord.h"

#include <QSysInfo>

#include <algorithm>

qint64 AttemptRecord::durationSeconds() const {
    if (!started.isValid() || !ended.isValid()) return 0;
    return std::max<qint64>(0, started.secsTo(ended));
}

Identity machineIdentity(const QString& pupil) {
    QString login = qEnvironmentVariable("USER");
    if (login.isEmpty()) login = qEnvironmentVariable("USERNAME");
    if (login.isEmpty()) login = qEnvironmentVariable("LOGNAME");
    return {pupil, login, QSysInfo::machineHostName()};
}

std::optional<QString> acceptedPupilName(const QString& typed) {
    QString name = typed.simplified();
    // Control characters would only garble the report and the tables.
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (name.isEmpty() || name.size() > maxPupilName) return std::nullopt;
    return name;
}
