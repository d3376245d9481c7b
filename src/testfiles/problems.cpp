/*
 * Turns Problems into the text users read. It builds a location prefix from the file name, line
 * and column or cell, and adds the what and fix texts. It also quotes phrases cut to a fixed
 * length, and orders problems stably by place.
 */
#include "problems.h"

#include <algorithm>

namespace {

constexpr qsizetype quotedLength = 60;

} // namespace

QString describe(const Problem& problem, const QString& fileName) {
    QString where = fileName;
    const SourcePlace& place = problem.place;
    const auto append = [&where](const QString& part) {
        if (!where.isEmpty()) where += QLatin1Char(':');
        where += part;
    };
    if (place.line > 0) {
        append(QString::number(place.line));
        if (place.column > 0) append(QString::number(place.column));
    } else if (!place.cell.isEmpty()) {
        append(place.cell);
    }
    QString text = where.isEmpty() ? problem.what : where + QStringLiteral(": ") + problem.what;
    if (!problem.fix.isEmpty()) text += QLatin1Char(' ') + problem.fix;
    return text;
}

QString quotedPhrase(const QString& text) {
    QString shown = text;
    if (shown.size() > quotedLength) {
        qsizetype cut = quotedLength;
        // Cutting between a surrogate pair would leave half a character, so the high half is
        // dropped and 59 characters are kept before the ellipsis.
        if (shown.at(cut - 1).isHighSurrogate()) --cut;
        shown = shown.left(cut) + QChar(0x2026);
    }
    return QChar(0x201E) + shown + QChar(0x201C);
}

QString placeInWords(const SourcePlace& place) {
    if (place.line > 0) return QStringLiteral("на ред %1").arg(place.line);
    if (!place.cell.isEmpty()) return QStringLiteral("в клетка %1").arg(place.cell);
    return {};
}

void sortByPlace(QList<Problem>& problems) {
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return std::pair(a.place.line, a.place.column) < std::pair(b.place.line, b.place.column);
    });
}
