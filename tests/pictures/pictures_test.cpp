/*
 * Checks the picture panel and the picture window against the built-in content and against fixture
 * tests that have pictures. Each question's flag decides what the panel shows and whether a click
 * on the panel opens the enlarged window. The window is made hidden and resized to the picture it
 * shows. When it is closed it is dropped, and it is made again with a higher generation on next
 * use. The panel follows the phrase being shown, while the window enlarges the phrase in focus.
 */
#include "fixtures/testcontents.h"
#include "pictures/picturepanel.h"
#include "pictures/picturewindowmodel.h"
#include "testrun/testrun.h"

#include <gtest/gtest.h>

using fixtures::TestWindow;

namespace {

// Built-in data has one flag list entry per question, 1 to 30, after a heading entry at 0, and
// every flag is "0". All 30 question boxes are hidden and empty at 1695×1815. The display box
// starts visible at the origin with that same size.
TEST(PictureWindow, BuiltinContent) {
    const PictureContentData data = builtinPictureData();
    const PictureWindowModel window(data);
    EXPECT_EQ(window.caption(), pictureWindowAddress() + QStringLiteral(" - Ziven picture"));
    EXPECT_NE(pictureWindowAddress(), publisherAddress());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.clientWidth(), 11880);
    EXPECT_EQ(window.clientHeight(), 8490);

    const ItemList& flags = window.pictureFlags;
    ASSERT_EQ(flags.count(), 31);
    EXPECT_EQ(flags.item(0), QStringLiteral("Utochnenie dali ima grafika - 30 br"));
    for (int k = 1; k <= 30; ++k) {
        const PictureBox& box = window.questionBox(k);
        EXPECT_EQ(flags.item(k), QStringLiteral("0"));
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.picture(), nullptr);
        EXPECT_EQ(box.rect().width, 1695);
        EXPECT_EQ(box.rect().height, 1815);
    }
    EXPECT_TRUE(window.displayBox.isVisible());
    EXPECT_EQ(window.displayBox.rect(), (Rect{0, 0, 1695, 1815}));
    EXPECT_EQ(window.displayBox.picture(), nullptr);
}

// Every flag is "0", so no row puts a picture on the panel and openPicture never shows the window.
// Generation 1 means start-up made the window exactly once.
TEST(PicturePanel, BuiltinTestNeverOpensTheWindow) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    // Start-up already made the window, hidden.
    ASSERT_NE(w.pictures().window(), nullptr);
    EXPECT_EQ(w.pictures().windowGeneration(), 1u);
    for (int row = 0; row < w.leftList.list().count(); ++row) {
        w.leftList.list().click(row);
        EXPECT_EQ(w.pictureBox.picture(), nullptr);
        w.openPicture();
        EXPECT_FALSE(w.pictures().window()->isVisible());
    }
}

// Questions: 3 a picture larger than the panel, 4 flag -1, 5 a small
// picture with flag 2, 6 a flag that is no number. There are 35 phrases, so
// some have no picture box at all.
class PicturedTest : public testing::Test {
protected:
    // Starts from built-in data and sets the no-picture image. It then gives questions 3 to 6 a
    // flag, a picture and a size. Flags are indexed by the int question number, while pictures and
    // sizes are indexed by size_t.
    static PictureContentData pictureData() {
        PictureContentData data = builtinPictureData();
        data.noPicture = fixtures::makePicture();
        const struct {
            int k;
            const char* flag;
            int width;
            int height;
        } pictured[] = {
            {3, "1", 4200, 3300}, {4, "-1", 900, 900}, {5, "2", 600, 450}, {6, "x", 700, 700}};
        for (const auto& p : pictured) {
            const auto k = static_cast<std::size_t>(p.k);
            data.flags[p.k] = QString::fromLatin1(p.flag);
            data.pictures[k] = fixtures::makePicture();
            data.widths[k] = p.width;
            data.heights[k] = p.height;
        }
        return data;
    }

    // Made with 35 phrases while the picture data has boxes only up to 30, so phrases 31 to 35
    // have none.
    PicturedTest() : t(fixtures::makeContent(35, 35), pictureData()), w(*t.window) {}

    const PictureRef& pictureOf(int k) const {
        return t.pictures.pictures[static_cast<std::size_t>(k)];
    }
    // Shown numbers need not match row order, so the row whose shown number equals the phrase is
    // searched for and clicked. The assert fails the test if no row carries that phrase.
    void selectLeft(int phrase) {
        for (int i = 0; i < w.leftShownNumbers.count(); ++i) {
            if (w.leftShownNumbers.item(i) == QString::number(phrase)) w.leftList.list().click(i);
        }
        ASSERT_EQ(w.currentPhrase, phrase);
    }
    const PictureWindowModel& window() const { return *w.pictures().window(); }

    TestWindow t;
    TestRun& w;
};

// Flags "1", "-1" and "2" all show the phrase's own picture. The flag "x", the flag "0" (phrase
// 1), and phrases 0, -2, 31 and 35, which have no box, all show the no-picture image. The panel
// rectangle stays the same in every case.
TEST_F(PicturedTest, PanelShowsAnyNonZeroFlagAndOnlyNumbers) {
    const struct {
        int p;
        int expectedPicture; // 0: the no-picture image
    } cases[] = {{3, 3}, {4, 4}, {5, 5}, {6, 0}, {1, 0}, {0, 0}, {-2, 0}, {31, 0}, {35, 0}};
    for (const auto& c : cases) {
        w.showPictures(c.p);
        const PictureRef& expected =
            c.expectedPicture ? pictureOf(c.expectedPicture) : t.pictures.noPicture;
        EXPECT_EQ(w.pictureBox.picture(), expected) << "phrase " << c.p;
        EXPECT_EQ(w.pictureBox.rect(), (Rect{120, 4680, 1575, 1335}));
    }
    EXPECT_EQ(w.noPictureBox.picture(), t.pictures.noPicture);
}

// Flags -1, "x" and 0, and phrases without a box, leave the window hidden. For phrase 3 the window
// shows the same picture at its full 4200×3300, with an outer size 100 wider and 250 taller.
// Selecting phrase 5 hides the window again, and its 600×450 picture gives 700×700 outside.
TEST_F(PicturedTest, ClickOpensTheWindowOnlyForAFlagAboveZero) {
    for (int phrase : {4, 6, 1, 31, 33}) {
        selectLeft(phrase);
        w.openPicture();
        EXPECT_FALSE(window().isVisible()) << "phrase " << phrase;
    }

    selectLeft(3);
    EXPECT_EQ(w.pictureBox.picture(), pictureOf(3));
    w.openPicture();
    ASSERT_TRUE(window().isVisible());
    const PictureBox& display = window().displayBox;
    EXPECT_EQ(display.picture(), pictureOf(3)); // the same picture, shared
    EXPECT_EQ(display.rect(), (Rect{0, 0, 4200, 3300}));
    EXPECT_EQ(window().outerWidth(), 4300);
    EXPECT_EQ(window().outerHeight(), 3550);
    EXPECT_EQ(window().clientWidth(), 4200);
    EXPECT_EQ(window().clientHeight(), 3300);

    selectLeft(5);
    EXPECT_FALSE(window().isVisible());
    w.openPicture();
    EXPECT_EQ(window().displayBox.rect(), (Rect{0, 0, 600, 450}));
    EXPECT_EQ(window().outerWidth(), 700);
    EXPECT_EQ(window().outerHeight(), 700);
}

// windowClosed drops the window. Selecting phrase 5 then makes a new hidden one with the
// generation one higher and the display box back at the default 1695×1815. After a second close,
// openPicture by itself makes the window and shows it.
TEST_F(PicturedTest, ClosedWindowIsMadeAfresh) {
    selectLeft(3);
    w.openPicture();
    const std::uint64_t generation = w.pictures().windowGeneration();
    w.pictures().windowClosed();
    EXPECT_EQ(w.pictures().window(), nullptr);

    selectLeft(5);
    ASSERT_NE(w.pictures().window(), nullptr);
    EXPECT_EQ(w.pictures().windowGeneration(), generation + 1);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(window().displayBox.rect(), (Rect{0, 0, 1695, 1815}));
    EXPECT_EQ(w.pictureBox.picture(), pictureOf(5));

    w.pictures().windowClosed();
    w.openPicture(); // the click alone makes it again to read the flags
    EXPECT_TRUE(window().isVisible());
}

// The explanation shows the phrase selected when it was asked for, while a
// click on the panel still enlarges the phrase in focus.
TEST_F(PicturedTest, ExplanationAndFocusCanDiffer) {
    // Answer 0 pairs left phrase 5.
    selectLeft(5);
    // Recording right 0 while phrase 5 is selected pairs answer 0 with phrase 5. Clicking that
    // answer later puts the focus back on 5.
    w.rightList.list().click(0);
    w.pressButton(MainButton::Record);

    selectLeft(3);
    w.answerList.list().click(0);
    EXPECT_EQ(w.currentPhrase, 5);
    w.rightList.list().click(1);
    // Explain describes phrase 3, which is still selected on the left, and the panel follows it
    // while the focus stays on 5. openPicture then enlarges phrase 5.
    w.pressButton(MainButton::Explain);
    EXPECT_TRUE(w.instructionsBox.text().contains(fixtures::leftPhrase(3)));
    EXPECT_EQ(w.pictureBox.picture(), pictureOf(3));
    EXPECT_EQ(w.currentPhrase, 5);

    w.openPicture();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().displayBox.picture(), pictureOf(5));
}

} // namespace

// A test from a file has a picture box for every question, and a large
// picture comes with a smaller copy that fits the panel.
TEST(PicturesPastThirty, PanelShowsThePanelCopyAndTheWindowTheWholePicture) {
    // resize(40) gives 41 flags, the heading entry plus 40 questions, and each new flag is "0".
    // Question 35 gets a full 9000×6000 picture and a separate panel copy.
    PictureContentData data = builtinPictureData();
    data.resize(40);
    ASSERT_EQ(data.flags.size(), 41);
    EXPECT_EQ(data.flags[40], QStringLiteral("0"));
    data.flags[35] = QStringLiteral("1");
    data.pictures[35] = fixtures::makePicture();
    data.panelPictures[35] = fixtures::makePicture();
    data.widths[35] = 9000;
    data.heights[35] = 6000;
    fixtures::TestWindow t(fixtures::makeContent(40, 40), data);
    TestRun& w = *t.window;

    w.showPictures(35);
    EXPECT_EQ(w.pictureBox.picture(), t.pictures.panelPictures[35]);
    // openPicture enlarges the phrase in focus, so it is set directly here rather than by a list
    // click.
    w.currentPhrase = 35;
    w.openPicture();
    const PictureWindowModel& window = *w.pictures().window();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.displayBox.picture(), t.pictures.pictures[35]);
    EXPECT_EQ(window.displayBox.rect(), (Rect{0, 0, 9000, 6000}));

    // Past the last box there is no picture, whatever the flags say.
    w.showPictures(41);
    EXPECT_EQ(w.pictureBox.picture(), t.pictures.noPicture);
}
