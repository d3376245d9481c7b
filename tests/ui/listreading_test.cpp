// Reading the lists: whole rows, the whole text of a cut-off row, and the
// newest answer in view.

#include "ui/itemlistview.h"
#include "ui/units.h"

#include "fixtures/uidriver.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using ui::ShownMainWindow;

namespace {

const QString magnaCharta = QStringLiteral("magna charta libertatum");
const QString greatCharter =
    QStringLiteral("великата харта на свободите - конституцията на Англия от 1215 г.");

// What the pupil gets where the mouse rests on a row.
QString toolTipAt(ItemListView* view, int row) {
    QToolTip::hideText();
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QWidget* toolTipWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
    return nullptr;
}

// Measured apart from the view's own judgement: clearly wider than the
// rows' area (the style leaves at least two pixels each side of a row's
// text), or clearly narrower.
enum class Fit { Cut, Fits, Unclear };
Fit fitOf(const ItemListView* view, const QString& text) {
    const int width = QFontMetrics(view->font()).horizontalAdvance(text);
    const int room = view->viewport()->width();
    if (width + 4 > room) return Fit::Cut;
    if (width + 16 < room) return Fit::Fits;
    return Fit::Unclear;
}

} // namespace

TEST(ListReading, ACutOffAnswerShowsItsWholeTextAndIsNamedByIt) {
    ShownMainWindow main;
    ui::pair(*main.window, QStringLiteral("de facto"), QStringLiteral("според действителността"));
    ui::pair(*main.window, magnaCharta, greatCharter);
    // Once the answers need a scroll bar, the longest one no longer fits.
    for (int i = 0; i < 4; ++i)
        ui::pair(*main.window, ui::rows(main.list(ShownList::Left)).value(0),
                 ui::rows(main.list(ShownList::Right)).value(0));
    ItemListView* answers = main.list(ShownList::Answers);
    ASSERT_TRUE(answers->verticalScrollBar()->isVisible());
    answers->scrollToTop();
    const QString whole = magnaCharta + u' ' + greatCharter;
    ASSERT_EQ(ui::rows(answers).value(1), whole);
    ASSERT_EQ(fitOf(answers, whole), Fit::Cut);

    EXPECT_TRUE(answers->isTextCut(1));
    EXPECT_EQ(toolTipAt(answers, 1), whole);
    // A row that fits, like the rest of the list, has the list's tool-tip.
    ASSERT_EQ(fitOf(answers, ui::rows(answers).value(0)), Fit::Fits);
    EXPECT_FALSE(answers->isTextCut(0));
    EXPECT_EQ(toolTipAt(answers, 0), QStringLiteral("Набор от вече въведени отговори"));

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(answers);
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* item = list->child(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), whole);

    // The keyboard onto the cut row shows its text beside it; off it, nothing.
    answers->setFocus();
    ui::clickRow(answers, 0);
    QTest::keyClick(answers, Qt::Key_Down);
    ASSERT_EQ(main.model().answerList.list().selected(), 1);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), whole);
    const QRect row = answers->visualRect(answers->model()->index(1, 0));
    const QRect rowOnScreen(answers->viewport()->mapToGlobal(row.topLeft()), row.size());
    const QWidget* tip = toolTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(rowOnScreen.adjusted(-40, -40, 40, 40).contains(tip->geometry().topLeft()))
        << tip->x() << "," << tip->y();
    QTest::keyClick(answers, Qt::Key_Up);
    QDeadlineTimer deadline(2000);
    while (QToolTip::isVisible() && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(ListReading, AtFourteenPointsEveryCutPhraseOfThePhraseListsCanBeRead) {
    ShownMainWindow main;
    for (ShownList which : {ShownList::Left, ShownList::Right}) {
        main.model().list(which).setFontSize(14);
    }
    main.window->refresh();
    int cut = 0;
    for (ShownList which : {ShownList::Left, ShownList::Right}) {
        ItemListView* view = main.list(which);
        SCOPED_TRACE(view->objectName().toStdString());
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home);
        const QStringList texts = ui::rows(view);
        for (int row = 0; row < texts.size(); ++row) {
            if (row > 0) QTest::keyClick(view, Qt::Key_Down);
            SCOPED_TRACE(texts[row].toStdString());
            ASSERT_EQ(ui::selectedRow(view), row);
            const Fit fit = fitOf(view, texts[row]);
            if (fit == Fit::Unclear) continue;
            const bool isCut = fit == Fit::Cut;
            cut += isCut;
            EXPECT_EQ(view->isTextCut(row), isCut);
            EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == texts[row], isCut);
            EXPECT_EQ(toolTipAt(view, row) == texts[row], isCut);
        }
    }
    EXPECT_GE(cut, 2);
}

// The rows' area holds whole rows; the box keeps the place and size the
// layout gives it. Every row that shows at all shows whole, also scrolled to
// the end, where the last row sits at the bottom.
static void expectWholeRows(const ShownMainWindow& main, ShownList which) {
    ItemListView* view = main.list(which);
    SCOPED_TRACE(view->objectName().toStdString());
    EXPECT_EQ(view->geometry(), toPixels(main.model().list(which).rect()));
    const int count = view->model()->rowCount();
    if (count == 0) return;
    const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
    ASSERT_GT(rowHeight, 0);
    EXPECT_EQ(view->viewport()->height() % rowHeight, 0);
    QScrollBar& bar = *view->verticalScrollBar();
    for (const int scrolled : {0, bar.maximum()}) {
        bar.setValue(scrolled);
        for (int row = 0; row < count; ++row) {
            const QRect rect = view->visualRect(view->model()->index(row, 0));
            if (rect.intersects(view->viewport()->rect())) {
                EXPECT_TRUE(view->viewport()->rect().contains(rect)) << row;
            }
        }
    }
    if (bar.maximum() > 0) {
        EXPECT_EQ(view->visualRect(view->model()->index(count - 1, 0)).bottom(),
                  view->viewport()->rect().bottom());
    }
    bar.setValue(0);
}

TEST(ListReading, ListsShowWholeRowsOnlyAtStartAndAtEveryFontSize) {
    ShownMainWindow main;
    for (ShownList which : everyShownList)
        expectWholeRows(main, which);
    for (int i = 0; i < 3; ++i)
        ui::pair(*main.window, ui::rows(main.list(ShownList::Left)).value(0),
                 ui::rows(main.list(ShownList::Right)).value(0));
    for (const double size : {8.0, 10.0, 12.0, 14.0, 18.0}) {
        SCOPED_TRACE(size);
        for (ShownList which : everyShownList)
            main.model().list(which).setFontSize(size);
        main.window->refresh();
        for (ShownList which : everyShownList)
            expectWholeRows(main, which);
    }
}

TEST(ListReading, TheNewestAnswerComesIntoView) {
    ShownMainWindow main;
    ItemListView* answers = main.list(ShownList::Answers);
    // Looking at the first answer does not hold the list there.
    ui::pair(*main.window, ui::rows(main.list(ShownList::Left)).value(0),
             ui::rows(main.list(ShownList::Right)).value(0));
    ui::clickRow(answers, 0);
    for (int n = 2; n <= 12; ++n) {
        ui::pair(*main.window, ui::rows(main.list(ShownList::Left)).value(0),
                 ui::rows(main.list(ShownList::Right)).value(0));
        ASSERT_EQ(answers->model()->rowCount(), n);
        const QRect newest = answers->visualRect(answers->model()->index(n - 1, 0));
        EXPECT_TRUE(answers->viewport()->rect().contains(newest)) << n;
    }
    EXPECT_GT(answers->verticalScrollBar()->value(), 0);
}
