/*
 * Drives the Ziven main window's handlers directly and checks the single window that
 * appearanceWindow() returns. Each test gets a fresh fixture with fake fonts, the built-in content
 * and pictures, and a counter of program ends. Cwqt_Click creates that window or raises the one
 * already there, and appearanceGeneration() counts how many times it has been created. Saving
 * copies the record's colours and font onto the lists, the counter and the first Prowerka box,
 * while the buttons, the second Prowerka box and the lists' contents stay as they were.
 */
#include "appearance/appearancerecord.h"
#include "content/testcontent.h"
#include "fixtures/fakeplatform.h"
#include "pictures/picturecontent.h"
#include "testrun/ziven.h"

#include <gtest/gtest.h>

namespace {

using fixtures::CountingProgramEnd;
using fixtures::FakeFonts;

class MainWindowMenu : public ::testing::Test {
protected:
    FakeFonts fonts{{QStringLiteral("Arial"), QStringLiteral("Times New Roman")}};
    PictureContentData pictures = builtinPictureData();
    CountingProgramEnd programEnd;
    // Declared last because members are built in declaration order: main is handed pictures, fonts
    // and programEnd, so they must already exist when main is constructed.
    Ziven main{builtinContent(), pictures, fonts, programEnd};
};

} // namespace

TEST_F(MainWindowMenu, ExitEndsTheProgramEvenWithTheAppearanceWindowOpen) {
    // The other window is opened first, so Izhod_Click must reach the program end exactly once
    // with it present.
    main.Cwqt_Click();
    main.Izhod_Click();
    EXPECT_EQ(programEnd.calls, 1);
}

TEST_F(MainWindowMenu, ColorTwiceKeepsOneWindowAndItsState) {
    EXPECT_EQ(main.appearanceWindow(), nullptr);
    main.Cwqt_Click();
    Cwiat* first = main.appearanceWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(main.appearanceGeneration(), 1u);
    EXPECT_EQ(first->Slider1[0].value(), 128);

    first->Option1_Click(2);
    first->Slider1[1].setValue(77);
    first->Slider1_Moved(1);
    const auto raised = first->raiseCount();

    // A second Cwqt_Click must return the same pointer, keep the generation at 1 and only raise
    // the window, shown by raiseCount growing.
    main.Cwqt_Click();
    EXPECT_EQ(main.appearanceWindow(), first);
    EXPECT_EQ(main.appearanceGeneration(), 1u);
    EXPECT_GT(first->raiseCount(), raised);
    // No second load: the pupil's target and sliders stay.
    EXPECT_EQ(first->Current_Target, 2);
    EXPECT_EQ(first->Slider1[1].value(), 77);
    EXPECT_EQ(first->Label_ST[1].caption(), QStringLiteral("77"));
}

TEST_F(MainWindowMenu, ClosedWindowIsMadeAfreshAndSaveReachesTheMainWindow) {
    main.Cwqt_Click();
    main.appearanceWindow()->Slider1[2].setValue(64);
    main.appearanceWindow()->Slider1_Moved(2);
    // Cancelling drops the window, but the slider value survives: the fresh window at generation 2
    // reads 64 while its target is back at 0.
    main.appearanceWindow()->mnu_Otkaz_Click();
    EXPECT_EQ(main.appearanceWindow(), nullptr);

    main.Cwqt_Click();
    Cwiat* second = main.appearanceWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(main.appearanceGeneration(), 2u);
    EXPECT_EQ(second->Current_Target, 0);
    EXPECT_EQ(second->Slider1[2].value(), 64);

    // Snapshots taken before saving, so the checks after it can prove these parts were left alone.
    const QStringList shown = main.Slowo[0].list().toStringList();
    const int selected = main.Slowo[0].list().selected();
    const QString counter = main.Ndapis.caption();
    const auto buttonColour = main.Uprawl[Buttons::Record].background();
    const auto verdictColour = main.Prowerka[1].background();
    second->mnu_zapis_Click();
    EXPECT_EQ(main.appearanceWindow(), nullptr);

    // The form colour is joined from the three sliders: 128 from slider 0's start value, 0 from
    // slider 1 and 64 set on slider 2 above.
    const Colour form = joinColour(128, 0, 64);
    EXPECT_EQ(main.background(), form);
    for (const ListBox& list : main.Slowo) {
        EXPECT_EQ(list.background(), 16777215);
        EXPECT_EQ(list.foreground(), 8);
        EXPECT_EQ(list.font(), (Font{QStringLiteral("Times New Roman"), 12.0}));
    }
    EXPECT_EQ(main.Prowerka[0].background(), 16777215);
    EXPECT_EQ(main.Prowerka[0].foreground(), 8);
    EXPECT_EQ(main.Ndapis.background(), 16777215);
    EXPECT_EQ(main.Ndapis.foreground(), 8);
    // Buttons, the verdict box and the lists' contents are not the record's.
    EXPECT_EQ(main.Uprawl[Buttons::Record].background(), buttonColour);
    EXPECT_EQ(main.Prowerka[1].background(), verdictColour);
    EXPECT_EQ(main.Slowo[0].list().toStringList(), shown);
    EXPECT_EQ(main.Slowo[0].list().selected(), selected);
    EXPECT_EQ(main.Ndapis.caption(), counter);
}
