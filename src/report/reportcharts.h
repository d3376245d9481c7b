#pragma once

#include "report/htmlpage.h"
#include "report/reportsummary.h"

// The report's two charts of a test, as inline SVG written into the page.

// The finished attempts' results, as bars of ten bands of ten points.
void distributionChart(Page& page, const TestSummary& test);

// One row a pair, the hardest first: the share of finished attempts that got
// it right, and the wrong partner chosen most often; a note instead when no
// attempt is finished.
void pairsChart(Page& page, const TestSummary& test);
