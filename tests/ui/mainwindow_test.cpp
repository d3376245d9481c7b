/*
 * Tests the main window through ShownMainWindow, reading state both from the widgets and from
 * main.model(). It covers the layout against a stored snapshot, the content and focus at start-up,
 * and the Tab order. It walks a whole test from pairing through evaluation to explanation, and
 * checks disabled buttons, the ways to exit, and the appearance and picture windows. Each test
 * builds its own window, either from the built-in content or from fixtures::makeContent, with
 * optional picture data.
 */
#include "ui/mainwindow.h"
#include "ui/pictureboxwidget.h"
#include "ui/picturewindow.h"
#include "ui/qtpicture.h"
#include "ui/units.h"

#include "fixtures/pictures.h"
#include "fixtures/uidriver.h"
#include "snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using ui::child;
using ui::ShownMainWindow;

namespace {

// Reads the widget's own palette, so a colour set on the widget itself shows up here.
QColor colourOf(const QWidget* widget, QPalette::ColorRole role) {
    return widget->palette().color(role);
}

} // namespace

TEST(MainWindow, OpensWithEveryControlWhereTheModelPutsIt) {
    ShownMainWindow main;
    const MainWindow& window = *main.window;
    const char* const names[] = {"leftList",      "rightList",    "answerList",
                                 "recordButton",  "removeButton", "evaluateButton",
                                 "explainButton", "counterLabel", "instructionsBox",
                                 "verdictBox",    "pictureBox",   "noPictureBox"};
    // The first line describes the window and its client area. One line then follows per control
    // in the order of names, so reordering the array changes what the snapshot must hold.
    QStringList lines{ui::windowLine(window, *window.clientArea())};
    for (const char* name : names)
        lines.append(ui::controlLine(*child<QWidget>(window, QLatin1String(name))));
    EXPECT_TRUE(ui::matchesSnapshot(QStringLiteral("mainwindow"), lines));

    // What a line of the snapshot does not say.

    EXPECT_EQ(window.windowTitle(), main.model().caption());
    // The client area starts right below the menu bar.
    EXPECT_EQ(window.clientArea()->mapTo(&window, QPoint(0, 0)).y(), window.menuBar()->height());
    // Equal minimum and maximum sizes mean the window has a fixed size.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
    for (const char* name : names) {
        // Only the names that are QLabels get checked; findChild gives null for the rest, which
        // skips them.
        if (const auto* label = window.findChild<QLabel*>(QLatin1String(name))) {
            EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << name;
        }
    }
    // A control without colours of its own keeps the style's, not the window's green.
    const auto* panel = child<QWidget>(window, QStringLiteral("pictureBox"));
    EXPECT_EQ(colourOf(panel, QPalette::Window),
              QApplication::palette(panel).color(QPalette::Window));
}

TEST(MainWindow, ShowsTheContentAfterStartUp) {
    ShownMainWindow main;
    const TestContentData data = builtinContentData();
    const ItemListView* left = main.list(ShownList::Left);
    QStringList sortedLeft = data.left;
    // The left list shows its phrases ordered by ItemList::lessThan, so the expected rows are the
    // built-in phrases sorted the same way.
    std::sort(sortedLeft.begin(), sortedLeft.end(), &ItemList::lessThan);
    EXPECT_EQ(ui::rows(left), sortedLeft);
    EXPECT_EQ(ui::rows(main.list(ShownList::Right)).size(), data.right.size());
    // At start row 0 is selected in both phrase lists, and the first sorted left phrase is "de
    // facto".
    EXPECT_EQ(ui::selectedRow(left), 0);
    EXPECT_EQ(left->currentIndex().data().toString(), QStringLiteral("de facto"));
    EXPECT_EQ(ui::selectedRow(main.list(ShownList::Right)), 0);
    EXPECT_TRUE(ui::rows(main.list(ShownList::Answers)).isEmpty());
    EXPECT_TRUE(left->uniformItemSizes());

    const auto* instructions =
        child<QPlainTextEdit>(*main.window, QStringLiteral("instructionsBox"));
    // The instructions pass through toDisplayText before they are shown.
    EXPECT_EQ(instructions->toPlainText(), toDisplayText(data.instructions));
    EXPECT_EQ(instructions->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(instructions->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), left);
}

// Starting from leftList, eight Tabs go round the chain and come back. evaluateButton,
// counterLabel, verdictBox and noPictureBox are never reached.
TEST(MainWindow, TabWalksTheControlsInTheirOrderSkippingHiddenAndDisabled) {
    ShownMainWindow main;
    const char* const expected[] = {"rightList",    "answerList",      "recordButton",
                                    "removeButton", "instructionsBox", "explainButton",
                                    "pictureBox",   "leftList"};
    for (const char* name : expected) {
        // Each Tab goes to whatever has the focus at that moment, so every step starts where the
        // previous one stopped.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(name));
    }
}

TEST(MainWindow, APupilDoesAWholeTestWithMouseAndKeys) {
    using fixtures::leftPhrase;
    using fixtures::rightPhrase;
    // Phrases with equal numbers belong together, which the explanation at the end bears out.
    ShownMainWindow main(fixtures::makeContent(3, 3));
    auto* counter = child<QLabel>(*main.window, QStringLiteral("counterLabel"));
    auto* verdict = child<QLineEdit>(*main.window, QStringLiteral("verdictBox"));
    auto* explanation = child<QPlainTextEdit>(*main.window, QStringLiteral("instructionsBox"));

    ui::pair(*main.window, leftPhrase(1), rightPhrase(1));
    EXPECT_EQ(ui::rows(main.list(ShownList::Answers)),
              QStringList{leftPhrase(1) + QLatin1Char(' ') + rightPhrase(1)});
    // Pairing moves both phrases into the answers and clears the selection in both phrase lists.
    // The counter then shows the left phrases still unpaired, here 2 of 3.
    EXPECT_EQ(counter->text(), QStringLiteral("Остават: 2"));
    EXPECT_EQ(ui::selectedRow(main.list(ShownList::Left)), -1);
    EXPECT_EQ(ui::selectedRow(main.list(ShownList::Right)), -1);

    // Taking the answer back puts both phrases back in their places.
    ui::clickRow(main.list(ShownList::Answers), 0);
    ui::press(main.button(MainButton::Remove));
    EXPECT_TRUE(ui::rows(main.list(ShownList::Answers)).isEmpty());
    EXPECT_EQ(ui::rows(main.list(ShownList::Left)).size(), 3);
    EXPECT_EQ(counter->text(), QStringLiteral("Остават: 3"));

    ui::pair(*main.window, leftPhrase(1), rightPhrase(1));
    ui::pair(*main.window, leftPhrase(2), rightPhrase(3));
    ui::pair(*main.window, leftPhrase(3), rightPhrase(2));
    // With all three phrases paired, Evaluate is still grey.
    EXPECT_FALSE(main.button(MainButton::Evaluate)->isEnabled());
    // "Върни" with no answer selected only lets "Оцени" see the lists.
    ui::press(main.button(MainButton::Remove));
    ASSERT_TRUE(main.button(MainButton::Evaluate)->isEnabled());
    ui::press(main.button(MainButton::Evaluate));

    // Only the pair 1 with 1 is right, and 1 of 3 shows as 33%.
    EXPECT_EQ(counter->text(), QStringLiteral("Верни: 33%"));
    // After the evaluation only Explain stays enabled, and the verdict box appears.
    EXPECT_FALSE(main.button(MainButton::Record)->isEnabled());
    EXPECT_FALSE(main.button(MainButton::Remove)->isEnabled());
    EXPECT_FALSE(main.button(MainButton::Evaluate)->isEnabled());
    EXPECT_TRUE(main.button(MainButton::Explain)->isEnabled());
    EXPECT_TRUE(verdict->isVisible());

    // Walking the answers with the arrow keys shows each one's verdict.
    main.list(ShownList::Answers)->setFocus();
    // Row 0 holds the right pair and shows green; rows 1 and 2 are wrong and show red in the
    // verdict box's Base colour.
    const struct {
        Qt::Key key;
        int row;
        const char* verdict;
        QColor colour;
    } walk[] = {
        {Qt::Key_Home, 0, "ДА", QColor(0, 255, 0)}, {Qt::Key_Down, 1, "НЕ", QColor(255, 0, 0)},
        {Qt::Key_Down, 2, "НЕ", QColor(255, 0, 0)}, {Qt::Key_Up, 1, "НЕ", QColor(255, 0, 0)},
        {Qt::Key_Home, 0, "ДА", QColor(0, 255, 0)},
    };
    for (const auto& step : walk) {
        QTest::keyClick(main.list(ShownList::Answers), step.key);
        EXPECT_EQ(ui::selectedRow(main.list(ShownList::Answers)), step.row);
        EXPECT_EQ(verdict->text(), QString::fromUtf8(step.verdict));
        EXPECT_EQ(colourOf(verdict, QPalette::Base), step.colour);
    }

    // Down from row 0 reaches the answer leftPhrase(2) with rightPhrase(3). The explanation names
    // the right meaning, rightPhrase(2), after a leading newline.
    QTest::keyClick(main.list(ShownList::Answers), Qt::Key_Down);
    ui::press(main.button(MainButton::Explain));
    EXPECT_EQ(explanation->toPlainText(),
              QStringLiteral("\n\"%1\" е във връзка с \"%2\"").arg(leftPhrase(2), rightPhrase(2)));
}

// With four phrases on each side: Down picks left row 1, Tab and End pick right row 3, and two
// Tabs reach recordButton, where Space records. Three Shift+Tabs lead back through answerList and
// rightList to leftList. Home in both lists and Return on recordButton then record a second pair,
// which leaves 2 left phrases.
TEST(MainWindow, KeysAloneEnterPairs) {
    ShownMainWindow main(fixtures::makeContent(4, 4));
    const auto tab = [](int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(main.model().leftList.list().selected(), 1);
    tab(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(main.model().rightList.list().selected(), 3);
    tab(2);
    ASSERT_EQ(QApplication::focusWidget(), main.button(MainButton::Record));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(ui::rows(main.list(ShownList::Answers)).size(), 1);

    tab(3, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), main.list(ShownList::Left));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    tab(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    tab(2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ui::rows(main.list(ShownList::Answers)).size(), 2);
    EXPECT_EQ(ui::rows(main.list(ShownList::Left)).size(), 2);
}

TEST(MainWindow, ADisabledButtonCannotBePressed) {
    ShownMainWindow main;
    int presses = 0;
    // Counts only the handler calls named "pressButton".
    main.model().setTrace([&presses](const char* handler, int) {
        presses += QLatin1String(handler) == QLatin1String("pressButton");
    });
    ASSERT_FALSE(main.button(MainButton::Evaluate)->isEnabled());
    ui::press(main.button(MainButton::Evaluate));
    main.button(MainButton::Evaluate)->setFocus();
    QTest::keyClick(main.button(MainButton::Evaluate), Qt::Key_Space);
    EXPECT_EQ(presses, 0);
    // Explain is enabled at start, so its single counted press shows that the trace does see
    // presses.
    ui::press(main.button(MainButton::Explain));
    EXPECT_EQ(presses, 1);
}

TEST(MainWindow, ExitAndTheCloseButtonEndTheProgramWithOtherWindowsOpen) {
    ShownMainWindow main;
    ASSERT_NE(main.openAppearance(), nullptr);
    ui::clickMenu(*main.window, QStringLiteral("Exit"));
    // Both the Exit item and closing the window call the test's end, even with the appearance
    // window open, so the count goes from 1 to 2.
    EXPECT_EQ(main.test.end.calls, 1);
    main.window->close();
    EXPECT_EQ(main.test.end.calls, 2);
}

TEST(MainWindow, ColorTwiceOpensOneAppearanceWindow) {
    ShownMainWindow main;
    AppearanceWindow* first = main.openAppearance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // A second opening gives back the same window, and only one visible top-level AppearanceWindow
    // exists.
    EXPECT_EQ(main.openAppearance(), first);
    int shown = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        shown += qobject_cast<const AppearanceWindow*>(window) && window->isVisible();
    EXPECT_EQ(shown, 1);
    // The main window stays usable meanwhile.
    ui::clickRow(main.list(ShownList::Left), 2);
    EXPECT_EQ(main.model().leftList.list().selected(), 2);
}

TEST(MainWindow, ThePanelShowsThePictureAndAClickEnlargesIt) {
    const QPixmap pixmap = fixtures::filledPixmap(300, 200, Qt::yellow);
    PictureContentData pictures = builtinPictureData();
    // Phrase 1 comes first in the sorted left list and so is in focus.
    pictures.flags[1] = QStringLiteral("1");
    pictures.pictures[1] = QtPicture::fromPixmap(pixmap);
    // The window later opens at 200 by 160, which keeps the 5 to 4 proportions of 3000 by 2400.
    pictures.widths[1] = 3000;
    pictures.heights[1] = 2400;
    ShownMainWindow main(fixtures::makeContent(3, 3), pictures);
    auto* panel = child<PictureBoxWidget>(*main.window, QStringLiteral("pictureBox"));
    EXPECT_EQ(panel->picture(), pictures.pictures[1]);
    // The picture window already exists here, but it stays hidden until the panel is clicked.
    EXPECT_EQ(main.window->pictureWindow()->isVisible(), false);

    QTest::mouseClick(panel, Qt::LeftButton);
    PictureWindow* window = main.window->pictureWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(200, 160));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    const auto* display = child<PictureBoxWidget>(*window, QStringLiteral("displayBox"));
    EXPECT_EQ(display->geometry(), QRect(0, 0, 200, 160));
    EXPECT_EQ(display->picture(), pictures.pictures[1]);

    // Another question in focus hides it; its own close button ends it.
    ui::clickRow(main.list(ShownList::Left), 1);
    EXPECT_FALSE(window->isVisible());
    ui::clickRow(main.list(ShownList::Left), 0);
    main.window->clientArea()
        ->findChild<PictureBoxWidget*>(QStringLiteral("pictureBox"))
        ->setFocus();
    // Space on the focused panel shows the same window again, which was only hidden.
    QTest::keyClick(panel, Qt::Key_Space);
    ASSERT_TRUE(window->isVisible());
    window->close();
    // Closing it clears it from both the model and the main window, so the next click makes a new
    // one.
    EXPECT_EQ(main.model().pictures().window(), nullptr);
    EXPECT_EQ(main.window->pictureWindow(), nullptr);
    QTest::mouseClick(panel, Qt::LeftButton);
    ASSERT_NE(main.window->pictureWindow(), nullptr);
    EXPECT_TRUE(main.window->pictureWindow()->isVisible());
}
