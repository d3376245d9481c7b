#pragma once

#include "core/platform.h"

#include <QStringList>

namespace fixtures {

// A machine whose fonts the test decides: a fixed list of names (by default
// one that has Times New Roman), 10 points realised as 9.75 and 8 as 8.25,
// every other size exact.
class FakeFonts : public FontPlatform {
public:
    FakeFonts()
        : FakeFonts({QStringLiteral("Arial"), QStringLiteral("Courier New"),
                     QStringLiteral("Times New Roman")}) {}
    explicit FakeFonts(QStringList fonts) : m_fonts(std::move(fonts)) {}
    QStringList screenFonts() const override { return m_fonts; }
    double realisedSize(const QString&, double points) const override {
        if (points == 10.0) return 9.75;
        if (points == 8.0) return 8.25;
        return points;
    }

private:
    QStringList m_fonts;
};

// Counts the requests to end the program instead of ending it.
class CountingProgramEnd : public ProgramEnd {
public:
    void endNow() override { ++calls; }
    int calls = 0;
};

} // namespace fixtures
