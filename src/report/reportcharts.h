#pragma once

#include "report/htmlpage.h"
#include "report/reportsummary.h"

// The report's two charts of a test, as inline SVG written into the page.
// Without a finished attempt each is a note saying why it is empty.

// The finished attempts' results, as bars of ten bands of ten points.
void distributionChart(Page& page, const TestSummary& test);

// One row a pair, the hardest first, naming both its phrases: the share of
// finished attempts that got it right, how many left it out, and the wrong
// partner chosen most often. In pieces of pairsPerChart rows, each of which
// fits on a printed page.
void pairsChart(Page& page, const TestSummary& test);
inline constexpr int pairsPerChart = 25;

// Why a test's charts are empty, for a test without a finished attempt.
QString whyNoChart(const TestSummary& test);
