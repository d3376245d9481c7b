#pragma once

#include "report/htmlpage.h"
#include "report/reportsummary.h"

// The answers of a test's attempts as a grid: one row an attempt in the
// pupils' table's order, one column a pair (its left phrase, the right
// partner under it), each cell the pupil's answer signed right or wrong, or
// empty when the pair was not entered, and marked where "Обясни" was used.
//
// The columns come in tables of gridPairsPerTable pairs, each repeating the
// names: on screen they stand side by side and scroll sideways with the
// names held at the left edge; printed, each table goes under the previous
// one, a page wide. A grid holds at most maxGridCells cells and maxGridRows
// rows: past that, the latest attempts (by start), and a note says so.
void answersGrid(Page& page, const TestSummary& test);

inline constexpr int gridPairsPerTable = 6;
inline constexpr int maxGridRows = 200;
inline constexpr qsizetype maxGridCells = 40000;
