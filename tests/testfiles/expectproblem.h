#pragma once

#include "fixtures/testfilefakes.h"

#include <gtest/gtest.h>

// A reader refused the input, and its first problem (in reading order) says
// `what` (or contains it), at `place`, with a fix.
inline void expectFirstProblem(const ReadResult& result, const QString& what,
                               const SourcePlace& place) {
    ASSERT_FALSE(result.has_value());
    ASSERT_FALSE(result.error().isEmpty());
    const Problem& problem = result.error().first();
    EXPECT_TRUE(problem.what.contains(what)) << problem.what.toStdString();
    EXPECT_FALSE(problem.fix.isEmpty());
    EXPECT_EQ(problem.place, place);
}
