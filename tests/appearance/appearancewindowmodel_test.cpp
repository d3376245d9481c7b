/*
 * Drives AppearanceWindowModel without real widgets. The fixture owns a record ItemList that
 * outlives every window it makes, plain controls standing for the form, three lists, the
 * instructions and the counter, and a fake font platform. Each open builds a fresh model over
 * these and calls loadRecord. After that the sliders hold the current target's components, every
 * option previews its stored colour and the font lists are filled. Slider moves go through
 * mixComponent, which writes the mixed colour and its components into the record and updates the
 * previews. applyAppearance copies the record onto the targets and closes, while cancelAppearance
 * only closes.
 */
#include "appearance/appearancerecord.h"
#include "appearance/appearancewindowmodel.h"
#include "fixtures/fakeplatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using fixtures::FakeFonts;

// Holds a second spelling of Times New Roman that differs only in case. Later tests use it to show
// that names match exactly and how the sorted list orders them.
const QStringList SomeFonts{QStringLiteral("Courier New"), QStringLiteral("Arial"),
                            QStringLiteral("Times New Roman"), QStringLiteral("times new roman"),
                            QStringLiteral("Verdana")};

// Plain controls standing for the main window's parts that "Запис" writes,
// plus the record that outlives every opening of the window.
class AppearanceWindow : public ::testing::Test {
protected:
    // Each test starts from the built-in record. Tests that need other contents overwrite it
    // before calling open.
    AppearanceWindow() { AppearanceRecord::fill(record); }

    AppearanceTargets targets() {
        // Targets are passed as pointers to fixture members, which outlive every window the
        // fixture makes.
        return {&form, {&lists[0], &lists[1], &lists[2]}, &instructions, &counter};
    }
    AppearanceWindowModel& open(const FontPlatform& platform) {
        // The new model is built before the old one is destroyed. The record survives both, which
        // is how a reopened window sees what the last one mixed.
        window = std::make_unique<AppearanceWindowModel>(record, targets(), platform);
        window->loadRecord();
        return *window;
    }
    AppearanceWindowModel& open() { return open(fonts); }
    // Stands for a user drag: the slider value is set, then mixComponent is called for the same
    // index. That call is the step that writes the record and the previews.
    void move(int slider, int value) {
        window->sliders[static_cast<std::size_t>(slider)].setValue(value);
        window->mixComponent(slider);
    }
    std::array<int, 3> sliders() const {
        return {window->sliders[0].value(), window->sliders[1].value(), window->sliders[2].value()};
    }
    // Revision counters of every target. Comparing them before and after shows whether the main
    // window was touched at all, not only the properties a test happens to check.
    std::vector<std::uint64_t> targetRevisions() const {
        return {form.revision(),     lists[0].revision(),     lists[1].revision(),
                lists[2].revision(), instructions.revision(), counter.revision()};
    }

    FakeFonts fonts{SomeFonts};
    ItemList record;
    WindowModel form;
    std::array<ListBox, 3> lists;
    TextBox instructions;
    Label counter;
    std::unique_ptr<AppearanceWindowModel> window;
};

// The built-in record as loadRecord leaves it. Positions 8 to 10, the components of the text
// background at position 7, become the split of 16777215, which is 255 each. Every other target's
// components already match their colour: 128 → 128, 0, 0; 8 → 8, 0, 0; 192 → 192, 0, 0.
QStringList builtinAfterFirstLoad() {
    QStringList expected = AppearanceRecord::builtin();
    expected[8] = expected[9] = expected[10] = QStringLiteral("255");
    return expected;
}

} // namespace

TEST_F(AppearanceWindow, DefinitionBeforeLoading) {
    // Built without loadRecord, so everything checked here comes from the constructor. The record
    // is still the plain built-in list at the end.
    AppearanceWindowModel w(record, targets(), fonts);
    EXPECT_EQ(w.caption(), QStringLiteral("Формиране на цвят/избор на шрифт"));
    EXPECT_EQ(w.clientWidth(), 5535);
    EXPECT_EQ(w.clientHeight(), 4710);
    EXPECT_EQ(w.background(), AppearanceWindowColours::Grey);
    EXPECT_EQ(w.font(), (Font{QStringLiteral("Times New Roman"), 12.0}));
    EXPECT_FALSE(w.isClosed());

    struct Row {
        const Control& control;
        Rect rect;
        const char* caption;
        const char* toolTip;
        bool visible;
    };
    // Captions and tool tips are compared character for character, leading and trailing spaces
    // included. The form colour option, both button controls and the font name list start hidden.
    const Row rows[] = {
        {w.colourSwatch, {240, 120, 5055, 915}, "", "Получен изходен цвят", true},
        {w.colourLabel,
         {795, 1150, 4020, 255},
         "Цвят",
         "Показва цифровата стойност на формирания цвят в 16-ична бройна система ",
         true},
        {w.sliderLetters[0], {120, 1560, 320, 315}, "Ч", "", true},
        {w.sliders[0],
         {440, 1560, 3000, 315},
         "",
         "Промяна на стойн остта на червената съставка ",
         true},
        {w.sliderValues[0],
         {3440, 1560, 315, 315},
         "R",
         "Цифрова стойност на червения цвят в обхвата [0 - 255] ",
         true},
        {w.targetOptions[0],
         {3860, 1560, 345, 285},
         "",
         " За настройване цвета на фона на формата ",
         false},
        {w.targetNames[0],
         {4200, 1560, 1155, 285},
         "Цвят форма",
         "За настройване цвета на фона на формата ",
         true},
        {w.sliderLetters[1], {120, 2040, 320, 315}, "З", "", true},
        {w.sliders[1],
         {440, 2040, 3000, 315},
         "",
         "Промяна на стойн остта на зелената съставка ",
         true},
        {w.sliderValues[1],
         {3440, 2040, 315, 315},
         "G",
         "Цифрова стойност на зеления цвят в обхвата [0 - 255] ",
         true},
        {w.targetOptions[1],
         {3860, 2040, 345, 285},
         "",
         " За настройване цвета на фона в текстовите полета ",
         true},
        {w.targetNames[1],
         {4200, 2040, 1155, 285},
         "Фон текст",
         "За настройване цвета на фона в текстовите полета ",
         true},
        {w.sliderLetters[2], {120, 2520, 320, 315}, "С", "", true},
        {w.sliders[2],
         {440, 2520, 3000, 315},
         "",
         "Промяна на стойн остта на синята съставка ",
         true},
        {w.sliderValues[2],
         {3440, 2520, 315, 315},
         "B",
         "Цифрова стойност на синия цвят в обхвата [0 - 255] ",
         true},
        {w.targetOptions[2],
         {3860, 2520, 345, 285},
         "",
         " За настройване цвета на текста в текстовите полета ",
         true},
        {w.targetNames[2],
         {4200, 2520, 1155, 285},
         "Цвят текст",
         " За настройване цвета на текста в текстовите полета ",
         true},
        {w.targetOptions[3],
         {3860, 3000, 345, 285},
         "",
         " За настройване цвета на фона на бутоните ",
         false},
        {w.targetNames[3],
         {4200, 3000, 1155, 285},
         "Цвят бутон",
         " За настройване цвета на фона на бутоните ",
         false},
        {w.fontNameList, {600, 2900, 2655, 1200}, "", " Определя избрания шрифт ", false},
        {w.sizeLabel,
         {3860, 3450, 1490, 285},
         "Размер  шрифт",
         "Показва размера на буквите във формирания текст ",
         true},
        {w.fontSizeList, {3840, 3840, 855, 735}, "", " Определя размера на буквите ", true},
        {w.fontSample,
         {600, 4200, 2655, 405},
         "Шрифт",
         "Полето илюстрира шрифт, размер на букви, цвят и фон на букви ",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.toolTip);
        EXPECT_EQ(row.control.rect(), row.rect);
        EXPECT_EQ(row.control.caption(), QString::fromUtf8(row.caption));
        EXPECT_EQ(row.control.toolTip(), QString::fromUtf8(row.toolTip));
        EXPECT_EQ(row.control.isVisible(), row.visible);
    }

    // The small labels and the size list use 9.75 points, while the sample shares the window's own
    // 12-point font.
    const Font labelFont{QStringLiteral("Times New Roman"), 9.75};
    for (const Label& label : w.sliderLetters)
        EXPECT_EQ(label.font(), labelFont);
    EXPECT_EQ(w.colourLabel.font(), labelFont);
    EXPECT_EQ(w.sizeLabel.font(), labelFont);
    for (const Label& label : w.targetNames)
        EXPECT_EQ(label.font(), labelFont);
    for (const Label& label : w.sliderValues)
        EXPECT_EQ(label.font(), labelFont);
    EXPECT_EQ(w.fontSizeList.font(), labelFont);
    EXPECT_EQ(w.fontSample.font(), w.font());

    const auto [red, green, blue] = AppearanceWindowColours::SliderLetters;
    EXPECT_EQ(w.sliderLetters[0].foreground(), red);
    EXPECT_EQ(w.sliderValues[0].foreground(), red);
    EXPECT_EQ(w.sliderLetters[1].foreground(), green);
    EXPECT_EQ(w.sliderValues[1].foreground(), green);
    EXPECT_EQ(w.sliderLetters[2].foreground(), blue);
    EXPECT_EQ(w.sliderValues[2].foreground(), blue);

    EXPECT_TRUE(w.targetOptions[0].isChecked());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(w.targetOptions[static_cast<std::size_t>(i)].isChecked());
    // The name list is sorted but stays empty until fonts are filled. The size list holds 8 to 14
    // from the start.
    EXPECT_EQ(w.fontNameList.list().sorting(), Sorting::Sorted);
    EXPECT_TRUE(w.fontNameList.list().isEmpty());
    EXPECT_EQ(w.fontSizeList.list().toStringList(),
              (QStringList{"8", "9", "10", "11", "12", "13", "14"}));
    for (const Slider& slider : w.sliders) {
        EXPECT_EQ(slider.minimum(), 0);
        EXPECT_EQ(slider.maximum(), 255);
    }
    EXPECT_EQ(record.toStringList(), AppearanceRecord::builtin());
}

TEST_F(AppearanceWindow, FirstLoadSplitsTargetOneAndShowsTheRecord) {
    AppearanceWindowModel& w = open();
    EXPECT_EQ(record.toStringList(), builtinAfterFirstLoad());

    // The sliders show target 0's stored components 128, 0, 0. Loading alone does not set the
    // number captions, the current colour or the window background as a move does, so
    // currentColour is 0 even though the form colour is 128.
    EXPECT_EQ(sliders(), (std::array<int, 3>{128, 0, 0}));
    // No movement yet: the labels, the caption and the window keep their
    // defined look.
    EXPECT_EQ(w.sliderValues[0].caption(), QStringLiteral("R"));
    EXPECT_EQ(w.sliderValues[1].caption(), QStringLiteral("G"));
    EXPECT_EQ(w.sliderValues[2].caption(), QStringLiteral("B"));
    EXPECT_EQ(w.colourLabel.caption(), QStringLiteral("Цвят"));
    EXPECT_EQ(w.background(), AppearanceWindowColours::Grey);
    EXPECT_EQ(w.currentTarget, 0);
    EXPECT_EQ(w.currentColour, 0);

    // Each option's background previews its target's stored colour: 128, white, 8 and 192 from
    // positions 3, 7, 11 and 15. The sample draws the text colour on the text background.
    EXPECT_EQ(w.colourSwatch.background(), 128);
    EXPECT_EQ(w.targetOptions[0].background(), 128);
    EXPECT_EQ(w.targetOptions[1].background(), AppearanceWindowColours::White);
    EXPECT_EQ(w.targetOptions[2].background(), 8);
    EXPECT_EQ(w.targetOptions[3].background(), 192);
    EXPECT_EQ(w.fontSample.background(), AppearanceWindowColours::White);
    EXPECT_EQ(w.fontSample.foreground(), 8);

    // The name and size selected after loading both come from the record: Times New Roman and 12.
    EXPECT_EQ(w.font().name, QStringLiteral("Times New Roman"));
    const ItemList& names = w.fontNameList.list();
    EXPECT_EQ(names.count(), SomeFonts.size());
    EXPECT_EQ(names.item(names.selected()), QStringLiteral("Times New Roman"));
    EXPECT_EQ(w.fontSizeList.list().item(w.fontSizeList.list().selected()), QStringLiteral("12"));
    EXPECT_EQ(w.fontSample.font(), (Font{QStringLiteral("Times New Roman"), 12.0}));
}

TEST_F(AppearanceWindow, MovingGreenRightAfterOpeningMixesTheFormColour) {
    AppearanceWindowModel& w = open();
    // Green is component 1 of target 0. Position 5 takes 200 and position 3 takes the joined
    // colour 128 + 200 × 256 = 51328, captioned as hex C880.
    move(1, 200);

    QStringList expected = builtinAfterFirstLoad();
    expected[5] = QStringLiteral("200");
    expected[3] = QStringLiteral("51328");
    EXPECT_EQ(record.toStringList(), expected);

    EXPECT_EQ(w.sliderValues[0].caption(), QStringLiteral("128"));
    EXPECT_EQ(w.sliderValues[1].caption(), QStringLiteral("200"));
    EXPECT_EQ(w.sliderValues[2].caption(), QStringLiteral("0"));
    EXPECT_EQ(w.currentColour, 51328);
    // Target 0 is the form colour, so the window's own background takes the mix as well.
    EXPECT_EQ(w.background(), 51328);
    EXPECT_EQ(w.targetOptions[0].background(), 51328);
    EXPECT_EQ(w.colourSwatch.background(), 51328);
    EXPECT_EQ(w.colourLabel.caption(), QStringLiteral("Цвят в 10/16-тичен код = 51328 /HC880"));
    // The other previews stay.
    EXPECT_EQ(w.fontSample.background(), AppearanceWindowColours::White);
    EXPECT_EQ(w.fontSample.foreground(), 8);
    EXPECT_EQ(w.targetOptions[1].background(), AppearanceWindowColours::White);
}

TEST_F(AppearanceWindow, ChoosingTextBackgroundShowsItsSplitWhite) {
    AppearanceWindowModel& w = open();
    // The sliders read target 1's components, 255 each since the first load split white, and the
    // captions and swatch follow. The window stays grey because target 1 is not the form colour.
    w.chooseTarget(1);
    EXPECT_EQ(w.currentTarget, 1);
    EXPECT_TRUE(w.targetOptions[1].isChecked());
    EXPECT_FALSE(w.targetOptions[0].isChecked());
    EXPECT_EQ(sliders(), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(w.sliderValues[0].caption(), QStringLiteral("255"));
    EXPECT_EQ(w.colourLabel.caption(),
              QStringLiteral("Цвят в 10/16-тичен код = 16777215 /HFFFFFF"));
    EXPECT_EQ(w.colourSwatch.background(), AppearanceWindowColours::White);
    EXPECT_EQ(w.background(), AppearanceWindowColours::Grey);
}

TEST_F(AppearanceWindow, EachTargetKeepsItsOwnComponents) {
    AppearanceWindowModel& w = open();
    w.chooseTarget(1);
    move(0, 10);
    move(1, 20);
    move(2, 30);
    w.chooseTarget(2);
    // Switching to target 2 shows its own stored 8, 0, 0. Going back to target 1 restores 10, 20,
    // 30 from the record, and the sample background shows that colour.
    EXPECT_EQ(sliders(), (std::array<int, 3>{8, 0, 0}));
    w.chooseTarget(1);
    EXPECT_EQ(sliders(), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(w.currentColour, joinColour(10, 20, 30));
    EXPECT_EQ(record.item(AppearanceRecord::colourPosition(AppearanceRecord::TextBackground)),
              decimalText(joinColour(10, 20, 30)));
    EXPECT_EQ(w.fontSample.background(), joinColour(10, 20, 30));
}

TEST_F(AppearanceWindow, MixingTextColourChangesOnlyItsPositionsAndTheSampleText) {
    AppearanceWindowModel& w = open();
    w.chooseTarget(2);
    // Blue of target 2 is position 14 and its joined colour is position 11. 8 + 50 × 65536 =
    // 3276808 becomes the sample's text colour, while the background and the window stay as they
    // were.
    move(2, 50);

    QStringList expected = builtinAfterFirstLoad();
    expected[14] = QStringLiteral("50");
    expected[11] = decimalText(joinColour(8, 0, 50));
    EXPECT_EQ(record.toStringList(), expected);
    EXPECT_EQ(w.fontSample.foreground(), joinColour(8, 0, 50));
    EXPECT_EQ(w.targetOptions[2].background(), joinColour(8, 0, 50));
    EXPECT_EQ(w.fontSample.background(), AppearanceWindowColours::White);
    EXPECT_EQ(w.background(), AppearanceWindowColours::Grey);
}

TEST_F(AppearanceWindow, ButtonColourIsMixedButNeverApplied) {
    AppearanceWindowModel& w = open();
    w.chooseTarget(3);
    // Target 3's green is position 17 and its colour is position 15, now 192 + 7 × 256 = 1984.
    // Applying afterwards leaves the form at 128 and the counter white, so no target takes this
    // colour.
    move(1, 7);
    QStringList expected = builtinAfterFirstLoad();
    expected[17] = QStringLiteral("7");
    expected[15] = decimalText(joinColour(192, 7, 0));
    EXPECT_EQ(record.toStringList(), expected);
    EXPECT_EQ(w.targetOptions[3].background(), joinColour(192, 7, 0));

    w.applyAppearance();
    EXPECT_EQ(form.background(), 128);
    EXPECT_EQ(counter.background(), AppearanceWindowColours::White);
}

TEST_F(AppearanceWindow, OutOfRangeIndicesDoNothing) {
    AppearanceWindowModel& w = open();
    const QStringList before = record.toStringList();
    // The window's revision catches any change of look, not only writes to the record.
    const auto revision = w.revision();
    w.chooseTarget(4);
    w.chooseTarget(-1);
    w.mixComponent(3);
    w.mixComponent(-1);
    EXPECT_EQ(record.toStringList(), before);
    EXPECT_EQ(w.currentTarget, 0);
    EXPECT_EQ(w.revision(), revision);
}

TEST_F(AppearanceWindow, SaveAppliesTheBuiltInRecordToExactlyItsTargets) {
    // The counter gets Arial 9 before opening. This shows that applyAppearance gives it the
    // record's colours but keeps its own font.
    const Font counterFont{QStringLiteral("Arial"), 9.0};
    counter.setFont(counterFont);
    AppearanceWindowModel& w = open();
    w.applyAppearance();

    EXPECT_EQ(form.background(), 128);
    // The form takes only a background; its foreground stays unset.
    EXPECT_FALSE(form.foreground().has_value());
    const Font applied{QStringLiteral("Times New Roman"), 12.0};
    for (const ListBox& list : lists) {
        EXPECT_EQ(list.background(), AppearanceWindowColours::White);
        EXPECT_EQ(list.foreground(), 8);
        EXPECT_EQ(list.font(), applied);
    }
    EXPECT_EQ(instructions.background(), AppearanceWindowColours::White);
    EXPECT_EQ(instructions.foreground(), 8);
    EXPECT_EQ(instructions.font(), applied);
    EXPECT_EQ(counter.background(), AppearanceWindowColours::White);
    EXPECT_EQ(counter.foreground(), 8);
    EXPECT_EQ(counter.font(), counterFont);

    EXPECT_TRUE(w.isClosed());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(AppearanceWindow, SaveAppliesTheChosenSizeAndMixedColours) {
    AppearanceWindowModel& w = open();
    // Row 6 of the size list is 14. Clicking it stores the size in the record at once and resizes
    // the sample.
    w.fontSizeList.list().click(6); // "14"
    EXPECT_EQ(record.item(AppearanceRecord::FontSize), QStringLiteral("14"));
    EXPECT_EQ(w.fontSample.font().size, 14.0);
    w.chooseTarget(1);
    // Red of target 1 goes from 255 to 0, so every list gets 0 + 255 × 256 + 255 × 65536 =
    // 16776960.
    move(0, 0);
    w.applyAppearance();
    for (const ListBox& list : lists) {
        EXPECT_EQ(list.font().size, 14.0);
        EXPECT_EQ(list.background(), joinColour(0, 255, 255));
    }
    EXPECT_EQ(instructions.font().size, 14.0);
}

TEST_F(AppearanceWindow, CancelLeavesTheMainWindowButKeepsTheRecord) {
    // Taken before any window exists, so any change made to the targets while it is open shows up
    // as a different list.
    const auto revisions = targetRevisions();
    {
        AppearanceWindowModel& w = open();
        move(0, 1);
        move(2, 3);
        w.chooseTarget(2);
        move(1, 40);
        w.fontSizeList.list().click(0);
        w.cancelAppearance();
        EXPECT_TRUE(w.isClosed());
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(targetRevisions(), revisions);
    // The record keeps every mix. Position 3 holds red 1 and blue 3 of the form, that is 1 + 3 ×
    // 65536. Position 11 holds green 40 of the text colour, and position 2 holds size 8.
    const QStringList mixed = record.toStringList();
    EXPECT_EQ(mixed[3], decimalText(joinColour(1, 0, 3)));
    EXPECT_EQ(mixed[11], decimalText(joinColour(8, 40, 0)));
    EXPECT_EQ(mixed[2], QStringLiteral("8"));

    // A new opening starts fresh on target 0 with what was mixed before.
    AppearanceWindowModel& again = open();
    // Reloading changes nothing, since every stored component already matches its colour.
    EXPECT_EQ(record.toStringList(), mixed);
    EXPECT_EQ(again.currentTarget, 0);
    EXPECT_TRUE(again.targetOptions[0].isChecked());
    EXPECT_EQ(sliders(), (std::array<int, 3>{1, 0, 3}));
    EXPECT_EQ(again.fontSample.foreground(), joinColour(8, 40, 0));
    EXPECT_EQ(again.fontSizeList.list().selected(), 0);
    EXPECT_EQ(again.fontSample.font().size, 8.0);

    // Target 0 is edited again, not the text colour chosen last time.
    move(1, 9);
    EXPECT_EQ(record.item(AppearanceRecord::colourPosition(AppearanceRecord::FormColour)),
              decimalText(joinColour(1, 9, 3)));
    EXPECT_EQ(record.item(11), mixed[11]);

    again.applyAppearance();
    EXPECT_EQ(form.background(), joinColour(1, 9, 3));
    EXPECT_EQ(lists[0].foreground(), joinColour(8, 40, 0));
    EXPECT_EQ(lists[2].font().size, 8.0);
}

// Sizes the platform draws slightly off are stored as the whole size asked for.
TEST_F(AppearanceWindow, SizeChoiceStoresTheRoundedRealisedSize) {
    AppearanceWindowModel& w = open();
    struct Case {
        int row;
        const char* stored;
        double sampleSize;
    };
    // Rows are clicked out of order, so each stored size must come from its own click and not from
    // the one before.
    const Case cases[] = {{2, "10", 10.0}, {0, "8", 8.0}, {6, "14", 14.0}, {4, "12", 12.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        w.fontSizeList.list().click(c.row);
        EXPECT_EQ(record.item(AppearanceRecord::FontSize), QString::fromLatin1(c.stored));
        EXPECT_EQ(w.fontSample.font().size, c.sampleSize);
    }
}

TEST_F(AppearanceWindow, SizeIsStoredAsAskedWhenThePlatformCannotTell) {
    class NoRealisedSize : public FakeFonts {
    public:
        using FakeFonts::FakeFonts;
        // NaN stands for a platform that cannot tell. Row 3, 11 points, is then stored as asked.
        double realisedSize(const QString&, double) const override {
            return std::numeric_limits<double>::quiet_NaN();
        }
    } platform{SomeFonts};
    AppearanceWindowModel& w = open(platform);
    w.fontSizeList.list().click(3);
    EXPECT_EQ(record.item(AppearanceRecord::FontSize), QStringLiteral("11"));
}

// On a machine that draws 12 points a size larger, selecting "12" at load
// stores "13"; the size list is compared with the record as it now stands,
// so "13" is selected next, and so on while the record keeps changing.
TEST_F(AppearanceWindow, LoadComparesSizesWithTheRecordAsItChanges) {
    class OneSizeUp : public FakeFonts {
    public:
        using FakeFonts::FakeFonts;
        // 12 and 13 are both drawn one point larger. Loading selects 12 from the record and stores
        // 13, then selects 13 and stores 14, then selects 14. 14 is drawn as 14, so the chain
        // stops there.
        double realisedSize(const QString&, double points) const override {
            return points == 12.0 || points == 13.0 ? points + 1.0 : points;
        }
    } platform{SomeFonts};
    AppearanceWindowModel& w = open(platform);
    EXPECT_EQ(w.fontSizeList.list().item(w.fontSizeList.list().selected()), QStringLiteral("14"));
    EXPECT_EQ(record.item(AppearanceRecord::FontSize), QStringLiteral("14"));
    EXPECT_EQ(w.fontSample.font().size, 14.0);
}

TEST_F(AppearanceWindow, FontListWithoutAnyFonts) {
    FakeFonts none{{}};
    // With no fonts nothing is selected among the names, and the record keeps its font name.
    // Choosing a size still writes the record.
    AppearanceWindowModel& w = open(none);
    EXPECT_TRUE(w.fontNameList.list().isEmpty());
    EXPECT_EQ(w.fontNameList.list().selected(), -1);
    EXPECT_EQ(w.fontSizeList.list().item(w.fontSizeList.list().selected()), QStringLiteral("12"));
    EXPECT_EQ(record.toStringList(), builtinAfterFirstLoad());
    w.fontSizeList.list().click(2);
    EXPECT_EQ(record.item(AppearanceRecord::FontSize), QStringLiteral("10"));
}

TEST_F(AppearanceWindow, MissingRecordFontSelectsNothingAndIsStillApplied) {
    // Only a case variant is installed: names match exactly or not at all.
    FakeFonts platform{{QStringLiteral("Arial"), QStringLiteral("times new roman")}};
    AppearanceWindowModel& w = open(platform);
    // No entry matches exactly, so nothing is selected. The record keeps its name, and both the
    // sample and the applied font still use it.
    EXPECT_EQ(w.fontNameList.list().selected(), -1);
    EXPECT_EQ(record.item(AppearanceRecord::FontName), QStringLiteral("Times New Roman"));
    EXPECT_EQ(w.fontSample.font().name, QStringLiteral("Times New Roman"));
    w.applyAppearance();
    EXPECT_EQ(lists[1].font().name, QStringLiteral("Times New Roman"));
}

TEST_F(AppearanceWindow, FontNameComesOnlyFromTheInstalledList) {
    record.setItem(1, QStringLiteral("Verdana"));
    AppearanceWindowModel& w = open();
    const ItemList& names = w.fontNameList.list();
    // The expected order puts "times new roman" before "Verdana", which plain character codes
    // would not, since lowercase letters come after uppercase ones.
    EXPECT_EQ(names.toStringList(), (QStringList{"Arial", "Courier New", "Times New Roman",
                                                 "times new roman", "Verdana"}));
    EXPECT_EQ(names.item(names.selected()), QStringLiteral("Verdana"));
    EXPECT_EQ(w.fontSample.font().name, QStringLiteral("Verdana"));
    // Clicking a name writes it into the record and the sample at once.
    w.fontNameList.list().click(0);
    EXPECT_EQ(record.item(AppearanceRecord::FontName), QStringLiteral("Arial"));
    EXPECT_EQ(w.fontSample.font().name, QStringLiteral("Arial"));
}

TEST_F(AppearanceWindow, DuplicateFontEntriesLeaveTheLastSelected) {
    int fontClicks = 0;
    FakeFonts platform{{QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                        QStringLiteral("Times New Roman")}};
    window = std::make_unique<AppearanceWindowModel>(record, targets(), platform);
    // Both Times New Roman entries match the record, and the last one, row 2, is left selected.
    window->fillFontNames();
    EXPECT_EQ(window->fontNameList.list().selected(), 2);
    window->fontNameList.list().setClickHandler([&fontClicks] { ++fontClicks; });
    // With a handler set, a second fill counts two clicks, one for each matching entry. So each
    // match is selected in turn and fires the handler.
    window->fillFontNames();
    EXPECT_EQ(fontClicks, 2);
}

// A damaged record never makes the window read or write outside it, and its
// numbers are held within their ranges.
TEST_F(AppearanceWindow, DamagedRecordsAreReadSafely) {
    const auto withFormColour = [](const QString& text) {
        QStringList items = AppearanceRecord::builtin();
        items[3] = text;
        return items;
    };
    struct Case {
        const char* name;
        QStringList items;
        std::array<int, 3> sliders;
        Colour form;
        Colour textBackground;
    };
    // Text is read as a leading number after any spaces, then held to the colour range. "-7" gives
    // 0, "  99999999" gives white, and "  258.5 px" gives 258, which splits to 2, 1, 0 because 258
    // = 2 + 1 × 256. Positions that are missing or hold no number read as 0.
    const Case cases[] = {
        {"empty", {}, {0, 0, 0}, 0, 0},
        {"short", {"x", "Arial", "12", "65280"}, {0, 0, 0}, 65280, 0},
        {"garbage",
         {"", "", "abc", "-7", "x", "x", "x", "  99999999", "", "", "", "1.5e3"},
         {0, 0, 0},
         0,
         AppearanceWindowColours::White},
        {"fraction", withFormColour("  258.5 px"), {2, 1, 0}, 258, AppearanceWindowColours::White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.clear();
        record.addMany(c.items);
        AppearanceWindowModel& w = open();
        // The record keeps its length: reads and writes past its end do nothing.
        EXPECT_EQ(record.count(), c.items.size());
        EXPECT_EQ(sliders(), c.sliders);
        EXPECT_EQ(w.colourSwatch.background(), c.form);
        // A missing or unreadable size still gives the sample a positive size.
        EXPECT_GT(w.fontSample.font().size, 0.0);
        w.chooseTarget(1);
        // Where position 7 exists, the text background is white, which already has red 255, so it
        // stays white. In the empty and short records there is no position 7, so the applied
        // background stays 0.
        move(0, 255);
        w.applyAppearance();
        EXPECT_EQ(form.background(), c.form);
        EXPECT_EQ(lists[0].background(), c.textBackground);
        // A missing name or size is not applied as an empty font.
        EXPECT_FALSE(lists[0].font().name.isEmpty());
        EXPECT_GT(lists[0].font().size, 0.0);
    }
}
