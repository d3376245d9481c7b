/*
 * Tests ItemListModel and ItemListView on top of an ItemList. The model must report each change of
 * the list as row signals or as resets. It must also stop observing the list once detached. The
 * view tests share a fixture with a 40-item list and a small window, and check that clicks and
 * navigation keys set the list's selection. They also check that the view takes that selection
 * back through showSelection.
 */
#include "ui/itemlistmodel.h"
#include "ui/itemlistview.h"

#include "fixtures/uidriver.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pads the number to three digits, so a count of 40 gives "item 000" through "item 039".
QStringList letters(int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(QStringLiteral("item %1").arg(i, 3, 10, QLatin1Char('0')));
    return texts;
}

} // namespace

TEST(ItemListModel, ReportsEveryChangeRowByRow) {
    ItemList list(Sorting::Sorted);
    ItemListModel model(list);
    // In Fatal mode the tester aborts at once if any change below breaks the item-model contract.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    list.add(QStringLiteral("b"));
    list.add(QStringLiteral("a"));
    ASSERT_EQ(inserted.count(), 2);
    // Argument 1 of rowsInserted is the first new row, so the sorted list putting "a" ahead of "b"
    // shows up as row 0.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 0); // "a" went in before "b"
    list.setItem(1, QStringLiteral("c"));
    EXPECT_EQ(model.index(1).data().toString(), QStringLiteral("c"));
    list.removeAt(0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    list.addMany(letters(5));
    list.clear();
    // The test expects addMany and clear to report as model resets rather than row signals, which
    // gives two resets here.
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ItemListModel, LetsGoOfTheListWhenDetached) {
    ItemList list;
    list.addMany(letters(3));
    {
        ItemListModel model(list);
        // Building the model makes it the list's observer, and detach clears that. The later model
        // can then attach to the same list and sees all 3 rows.
        EXPECT_EQ(list.observer(), &model);
        model.detach();
        EXPECT_EQ(list.observer(), nullptr);
        EXPECT_EQ(model.rowCount(), 0);
    }
    ItemListModel model(list);
    EXPECT_EQ(model.rowCount(), 3);
}

class ItemListViewTest : public ::testing::Test {
protected:
    // The view is built on the still empty list, so it has to pick up the 40 items added
    // afterwards. At 200 by 100 pixels only a few rows fit, and waiting for exposure makes the
    // later clicks land on drawn rows.
    ItemListViewTest() : view(list) {
        list.addMany(letters(40));
        list.setClickHandler([this] { ++clicks; });
        view.resize(200, 100);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    ItemList list;
    ItemListView view;
    int clicks = 0;
};

TEST_F(ItemListViewTest, AClickIsThePupilsClickEveryTime) {
    ui::clickRow(&view, 2);
    ui::clickRow(&view, 2);
    EXPECT_EQ(list.selected(), 2);
    EXPECT_EQ(clicks, 2);
    // The view shows the list's selection only when told to.
    view.showSelection();
    EXPECT_EQ(ui::selectedRow(&view), 2);
}

TEST_F(ItemListViewTest, NavigationKeysMoveTheListsSelection) {
    // A from of -1 means nothing is selected. Down then goes to row 0 and End to the last row, 39.
    // Up on row 0 and Down on row 39 stay where they are.
    const struct {
        Qt::Key key;
        int from;
        int expected;
    } cases[] = {
        {Qt::Key_Down, -1, 0}, {Qt::Key_Down, 3, 4}, {Qt::Key_Up, 3, 2},    {Qt::Key_Up, 0, 0},
        {Qt::Key_Home, 7, 0},  {Qt::Key_End, 7, 39}, {Qt::Key_End, -1, 39}, {Qt::Key_Down, 39, 39},
    };
    for (const auto& c : cases) {
        list.setSelected(c.from);
        view.showSelection();
        QTest::keyClick(&view, c.key);
        EXPECT_EQ(list.selected(), c.expected) << c.key << " from " << c.from;
    }
    list.setSelected(0);
    // How far PageDown moves depends on the view's height, so only the bounds are checked.
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_GT(list.selected(), 1);
    EXPECT_LT(list.selected(), 39);
}

TEST_F(ItemListViewTest, FollowsTheListsSelectionAndItsRemoval) {
    list.setSelected(30);
    view.showSelection();
    EXPECT_EQ(ui::selectedRow(&view), 30);
    EXPECT_TRUE(view.viewport()->rect().intersects(view.visualRect(view.model()->index(30, 0))));
    // Removing row 0 shifts the selected row 30 to 29. Removing row 29 itself then leaves no
    // selection and no current index.
    list.removeAt(0);
    view.showSelection();
    EXPECT_EQ(ui::selectedRow(&view), 29);
    list.removeAt(29);
    view.showSelection();
    EXPECT_EQ(ui::selectedRow(&view), -1);
    EXPECT_FALSE(view.currentIndex().isValid());
}
