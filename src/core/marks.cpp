/*
 * Turns a count of right answers into a mark on the 2-to-6 scale, either by the linear rule in
 * integer hundredths or by counting met percentage thresholds. It also writes marks and the rule
 * itself as text. Thresholds exist only after withThresholds has checked them, so markFor and
 * lowestPercentFor index them without further checks.
 */
#include "core/marks.h"

#include <cmath>

namespace {

// Percentages are shown as a teacher writes them: "62,5%", "50%".
QString percentText(double percent) {
    // One decimal place, then a trailing ".0" is dropped and the point made a comma: 62.5 gives
    // "62,5", and 50.0 gives "50".
    QString text = QString::number(percent, 'f', 1);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    return text.replace(u'.', u',');
}

} // namespace

std::optional<MarkRule> MarkRule::withThresholds(const Thresholds& percents) {
    // Starting below 0 lets the first threshold be exactly 0, while each later one must exceed the
    // one before.
    double previous = -1.0;
    for (const double percent : percents) {
        if (!std::isfinite(percent) || percent < 0.0 || percent > 100.0 || percent <= previous)
            return std::nullopt;
        previous = percent;
    }
    MarkRule rule;
    rule.m_thresholds = percents;
    return rule;
}

std::optional<Mark> MarkRule::markFor(int right, int combinations) const {
    if (combinations <= 0 || right < 0 || right > combinations) return std::nullopt;
    if (m_thresholds) {
        // right / combinations >= t / 100, compared without rounding on the way.
        int whole = 2;
        // Because thresholds rise, the met ones are a prefix, so their count above 2 is the mark.
        // With 50, 60, 75, 90 and 6 of 10 right, 600 meets 500 and 600 but not 750, giving 4.
        for (const double threshold : *m_thresholds)
            if (100.0 * right >= threshold * combinations) ++whole;
        return Mark{std::nullopt, whole};
    }
    // 200 + 400 × right ÷ combinations, rounded half up to a whole hundredth,
    // in integers so that 3.50 is never 3.4999….
    const long long scaled = 400LL * right;
    // Adding combinations before dividing by twice it rounds half up. For 3 of 8, (2400 + 8) / 16
    // = 150, so 350 hundredths and a whole of (350 + 50) / 100 = 4.
    const long long hundredths = 200 + (2 * scaled + combinations) / (2LL * combinations);
    return Mark{static_cast<int>(hundredths), static_cast<int>((hundredths + 50) / 100)};
}

double MarkRule::lowestPercentFor(int whole) const {
    if (whole <= 2) return 0.0;
    if (whole > 6) return 100.0;
    if (m_thresholds) return (*m_thresholds)[static_cast<std::size_t>(whole - 3)];
    // 2 + 4 × p ≥ whole − 0.5
    return 25.0 * (whole - 2.5);
}

QString MarkRule::description() const {
    if (!m_thresholds)
        return QStringLiteral("Оценка = 2 + 4 × верни ÷ всички верни комбинации, "
                              "закръглена до цяла (3,50 е 4)");
    QString text = QStringLiteral("Оценка по прагове: ");
    for (int whole = 3; whole <= 6; ++whole) {
        if (whole > 3) text += QStringLiteral(", ");
        text += QStringLiteral("%1 (%2) от %3%")
                    .arg(markName(whole))
                    .arg(whole)
                    .arg(percentText(lowestPercentFor(whole)));
    }
    return text;
}

QString markName(int whole) {
    switch (whole) {
    case 2:
        return QStringLiteral("Слаб");
    case 3:
        return QStringLiteral("Среден");
    case 4:
        return QStringLiteral("Добър");
    case 5:
        return QStringLiteral("Много добър");
    case 6:
        return QStringLiteral("Отличен");
    default:
        return {};
    }
}

QString shownMark(const Mark& mark) {
    const QString named = QStringLiteral("%1 %2").arg(mark.whole).arg(markName(mark.whole));
    if (!mark.hundredths) return named;
    const int h = *mark.hundredths;
    // Hundredths are padded to two digits, so 405 shows as "4,05".
    return QStringLiteral("%1,%2 (%3)")
        .arg(h / 100)
        .arg(h % 100, 2, 10, QLatin1Char('0'))
        .arg(named);
}
