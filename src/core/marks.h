#pragma once

#include <QString>

#include <array>
#include <optional>

// Marks on the six-point school scale, 2 (Слаб) to 6 (Отличен), made from a
// count of right answers out of all correct combinations of a test.
//
// By default the linear rule: mark = 2 + 4 × right ÷ combinations, kept to
// two decimals and rounded to a whole mark as schools round (3.50 is 4,
// 5.49 is 5). A test may instead set the lowest percentage that earns each
// of the marks 3, 4, 5 and 6.
struct Mark {
    std::optional<int> hundredths; // the linear rule's mark × 100; none under thresholds
    int whole = 2;                 // 2 … 6
    friend bool operator==(const Mark&, const Mark&) = default;
};

class MarkRule {
public:
    // The lowest percentage earning 3, 4, 5 and 6, in that order.
    using Thresholds = std::array<double, 4>;

    MarkRule() = default; // the linear rule
    // Thresholds must rise strictly and lie within 0 … 100; anything else
    // is no rule, and the reader of a test says why.
    static std::optional<MarkRule> withThresholds(const Thresholds& percents);

    bool isLinear() const { return !m_thresholds; }
    const std::optional<Thresholds>& thresholds() const { return m_thresholds; }

    // No mark when the test has no correct combination to score against.
    std::optional<Mark> markFor(int right, int combinations) const;
    // The lowest percentage that earns `whole` (3 … 6) under this rule.
    double lowestPercentFor(int whole) const;
    // One line saying how marks are given, for the report and the answer key.
    QString description() const;

    friend bool operator==(const MarkRule&, const MarkRule&) = default;

private:
    std::optional<Thresholds> m_thresholds;
};

// "Слаб", "Среден", "Добър", "Много добър", "Отличен" for 2 … 6; empty otherwise.
QString markName(int whole);
// A mark as shown: "4,25 (4 Добър)" under the linear rule, "4 Добър" under thresholds.
QString shownMark(const Mark& mark);
