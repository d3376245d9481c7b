/*
 * Checks Outcome, which holds either a value or a failure. Reading the side it does not hold
 * throws std::bad_variant_access. Failure marks which side is meant when a value converts to both.
 * A move-only value can be taken out by moving the Outcome. Outcome<void, E> is a success when
 * default-made and a failure when given an error.
 */
#include "core/outcome.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The function returns either side by plain conversion. An odd n, negative ones included since n %
// 2 is then nonzero, becomes the failure text. An even n becomes its half.
Outcome<int, QString> half(int n) {
    if (n % 2 != 0) return QStringLiteral("%1 is odd").arg(n);
    return n / 2;
}

TEST(Outcome, HoldsTheValueOrTheFailureAndReadingTheOtherSideThrows) {
    const Outcome<int, QString> even = half(8);
    ASSERT_TRUE(even.has_value());
    EXPECT_TRUE(static_cast<bool>(even));
    EXPECT_EQ(*even, 4);
    EXPECT_THROW(static_cast<void>(even.error()), std::bad_variant_access);

    const Outcome<int, QString> odd = half(7);
    ASSERT_FALSE(odd.has_value());
    EXPECT_EQ(odd.error(), QStringLiteral("7 is odd"));
    EXPECT_THROW(static_cast<void>(odd.value()), std::bad_variant_access);
}

TEST(Outcome, AFailureIsNamedWhereItCouldBeTakenForTheValue) {
    // A C string converts to either side: Failure says which is meant.
    const Outcome<QString, QByteArray> failed = Failure<QByteArray>{"no"};
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(), QByteArray("no"));
}

// value() on an rvalue Outcome moves the unique_ptr out, so a type that cannot be copied still
// leaves the Outcome.
TEST(Outcome, AMoveOnlyValueIsMovedOut) {
    Outcome<std::unique_ptr<int>, QString> made = std::make_unique<int>(5);
    ASSERT_TRUE(made);
    EXPECT_EQ(**made, 5);
    std::unique_ptr<int> taken = std::move(made).value();
    EXPECT_EQ(*taken, 5);
}

// A default-made void Outcome counts as done, and asking it for an error throws. A failure can be
// given directly or wrapped in Failure, whose element type is deduced.
TEST(Outcome, WithoutAValueItIsDoneOrWhyNot) {
    const Outcome<void, QString> done;
    EXPECT_TRUE(done.has_value());
    EXPECT_ANY_THROW(static_cast<void>(done.error()));
    const Outcome<void, QString> failed = QStringLiteral("disk full");
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(), QStringLiteral("disk full"));
    const Outcome<void, QString> named = Failure{QStringLiteral("named")};
    EXPECT_EQ(named.error(), QStringLiteral("named"));
}

} // namespace
