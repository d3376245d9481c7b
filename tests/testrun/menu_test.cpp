/*
 * Checks how the main window's menu handles the appearance window: exiting ends the program once,
 * a second open reuses and raises the one window, and a closed window is made afresh. Applying its
 * record must restyle the form, the lists, the instructions box and the counter, but leave
 * buttons, the verdict box and list contents alone.
 */
#include "appearance/appearancerecord.h"
#include "content/testcontent.h"
#include "fixtures/fakeplatform.h"
#include "pictures/picturecontent.h"
#include "testrun/testrun.h"

#include <gtest/gtest.h>

namespace {

using fixtures::CountingProgramEnd;
using fixtures::FakeFonts;

// Each test gets a fresh TestRun on the built-in content, with two fake fonts and a program end
// that counts its calls.
class MainWindowMenu : public ::testing::Test {
protected:
    FakeFonts fonts{{QStringLiteral("Arial"), QStringLiteral("Times New Roman")}};
    PictureContentData pictures = builtinPictureData();
    CountingProgramEnd programEnd;
    TestRun main{builtinContent(), pictures, fonts, programEnd};
};

} // namespace

TEST_F(MainWindowMenu, ExitEndsTheProgramEvenWithTheAppearanceWindowOpen) {
    main.openAppearanceWindow();
    main.exitProgram();
    EXPECT_EQ(programEnd.calls, 1);
}

TEST_F(MainWindowMenu, ColorTwiceKeepsOneWindowAndItsState) {
    EXPECT_EQ(main.appearanceWindow(), nullptr);
    main.openAppearanceWindow();
    AppearanceWindowModel* first = main.appearanceWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // appearanceGeneration counts the windows made so far; the first open makes number 1.
    EXPECT_EQ(main.appearanceGeneration(), 1u);
    EXPECT_EQ(first->sliders[0].value(), 128);

    first->chooseTarget(2);
    first->sliders[1].setValue(77);
    first->mixComponent(1);
    // Kept to show that the second open raises the window again.
    const auto raised = first->raiseCount();

    main.openAppearanceWindow();
    EXPECT_EQ(main.appearanceWindow(), first);
    EXPECT_EQ(main.appearanceGeneration(), 1u);
    EXPECT_GT(first->raiseCount(), raised);
    // No second load: the pupil's target and sliders stay.
    EXPECT_EQ(first->currentTarget, 2);
    EXPECT_EQ(first->sliders[1].value(), 77);
    EXPECT_EQ(first->sliderValues[1].caption(), QStringLiteral("77"));
}

TEST_F(MainWindowMenu, ClosedWindowIsMadeAfreshAndSaveReachesTheMainWindow) {
    main.openAppearanceWindow();
    main.appearanceWindow()->sliders[2].setValue(64);
    main.appearanceWindow()->mixComponent(2);
    // Cancelling drops the window, so the next open makes window number 2.
    main.appearanceWindow()->cancelAppearance();
    EXPECT_EQ(main.appearanceWindow(), nullptr);

    main.openAppearanceWindow();
    AppearanceWindowModel* second = main.appearanceWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(main.appearanceGeneration(), 2u);
    // The new window starts at target 0 but shows slider 2 at the 64 set before the cancel.
    EXPECT_EQ(second->currentTarget, 0);
    EXPECT_EQ(second->sliders[2].value(), 64);

    // The shown list, its selection, the counter text and two colours are taken now to show that
    // applying leaves them unchanged.
    const QStringList shown = main.leftList.list().toStringList();
    const int selected = main.leftList.list().selected();
    const QString counter = main.counterLabel.caption();
    const auto buttonColour = main.recordButton.background();
    const auto verdictColour = main.verdictBox.background();
    second->applyAppearance();
    EXPECT_EQ(main.appearanceWindow(), nullptr);

    // The form background equals joinColour(128, 0, 64), in step with sliders 0 and 2 at 128 and
    // 64.
    const Colour form = joinColour(128, 0, 64);
    EXPECT_EQ(main.background(), form);
    for (ShownList which : everyShownList) {
        const ListBox& list = main.list(which);
        EXPECT_EQ(list.background(), 16777215);
        EXPECT_EQ(list.foreground(), 8);
        EXPECT_EQ(list.font(), (Font{QStringLiteral("Times New Roman"), 12.0}));
    }
    EXPECT_EQ(main.instructionsBox.background(), 16777215);
    EXPECT_EQ(main.instructionsBox.foreground(), 8);
    EXPECT_EQ(main.counterLabel.background(), 16777215);
    EXPECT_EQ(main.counterLabel.foreground(), 8);
    // Buttons, the verdict box and the lists' contents are not the record's.
    EXPECT_EQ(main.recordButton.background(), buttonColour);
    EXPECT_EQ(main.verdictBox.background(), verdictColour);
    EXPECT_EQ(main.leftList.list().toStringList(), shown);
    EXPECT_EQ(main.leftList.list().selected(), selected);
    EXPECT_EQ(main.counterLabel.caption(), counter);
}
