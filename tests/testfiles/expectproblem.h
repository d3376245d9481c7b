#pragma once

#include "fixtures/testfilefakes.h"

#include <gtest/gtest.h>

// A reader refused the input, and its first problem (in reading order) says
// `what` (or contains it), at `place`, with a fix.
inline void expectFirstProblem(const ReadResult& result, const QString& what,
                               const SourcePlace& place) {
    EXPECT_FALSE(result.test);
    ASSERT_FALSE(result.problems.isEmpty());
    const Problem& problem = result.problems.first();
    EXPECT_TRUE(problem.what.contains(what)) << problem.what.toStdString();
    EXPECT_FALSE(problem.fix.isEmpty());
    EXPECT_EQ(problem.place, place);
}
