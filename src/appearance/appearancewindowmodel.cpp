/*
 * Describes the appearance window and links it to the shared appearance record. The constructor
 * sets a fixed layout: a swatch at the top, three component sliders (red, green, blue) with four
 * colour-target options beside them, and the font lists below. Several of these controls start
 * hidden. loadRecord fills the font lists and sliders from the record; the lists' click handlers
 * write choices back into it. applyAppearance reads the record and paints the targets, and
 * cancelAppearance only closes. Either way the window is marked closed, and applyAppearance then
 * does nothing. Numbers are read from the record's texts, rounded and clamped.
 */
#include "appearance/appearancewindowmodel.h"

#include "appearance/appearancerecord.h"
#include "core/values.h"

#include <cmath>
#include <initializer_list>

namespace {

// Labels are drawn smaller than the window's own font.
const Font LabelFont{QStringLiteral("Times New Roman"), 9.75};

// The record's numbers are whole; anything else (a fraction, a huge or
// non-numeric text) is rounded half to even and held within the range.
int wholeWithin(double value, int low, int high) {
    // NaN and anything at or below `low` give `low`. For example, -3 gives 0, 300 with `high` 255
    // gives 255, and 2.5 gives 2.
    if (std::isnan(value) || value <= low) return low;
    if (value >= high) return high;
    return static_cast<int>(roundHalfEven(value));
}

} // namespace

// The record and the targets are held by reference, so they must outlive the model.
AppearanceWindowModel::AppearanceWindowModel(ItemList& record, const AppearanceTargets& targets,
                                             const FontPlatform& fonts)
    : m_record(record), m_targets(targets), m_fonts(fonts) {
    setCaption(QStringLiteral("Формиране на цвят/избор на шрифт"));
    setClientSize(5535, 4710);
    setBackground(AppearanceWindowColours::Grey);
    setFont(Font{QStringLiteral("Times New Roman"), 12.0});

    // Every label gets the smaller label font. Only the window's other controls keep the 12-point
    // font.
    for (Label* label : {&sliderLetters[0], &sliderLetters[1], &sliderLetters[2], &colourLabel,
                         &sizeLabel, &targetNames[0], &targetNames[1], &targetNames[2],
                         &targetNames[3], &sliderValues[0], &sliderValues[1], &sliderValues[2]})
        label->setFont(LabelFont);

    colourSwatch.setRect({240, 120, 5055, 915});
    colourSwatch.setToolTip(QStringLiteral("Получен изходен цвят"));
    colourLabel.setRect({795, 1150, 4020, 255});
    colourLabel.setCaption(QStringLiteral("Цвят"));
    colourLabel.setToolTip(
        QStringLiteral("Показва цифровата стойност на формирания цвят в 16-ична бройна система "));
    // One row a colour component: its letter, its slider and its value.
    struct ComponentRow {
        const char16_t* letter;
        const char16_t* sliderTip;
        const char16_t* value;
        const char16_t* valueTip;
    };
    // Rows follow the Component order, so slider 0 is red, slider 1 green and slider 2 blue.
    static constexpr ComponentRow components[] = {
        {u"Ч", u"Промяна на стойн остта на червената съставка ", u"R",
         u"Цифрова стойност на червения цвят в обхвата [0 - 255] "},
        {u"З", u"Промяна на стойн остта на зелената съставка ", u"G",
         u"Цифрова стойност на зеления цвят в обхвата [0 - 255] "},
        {u"С", u"Промяна на стойн остта на синята съставка ", u"B",
         u"Цифрова стойност на синия цвят в обхвата [0 - 255] "},
    };
    for (std::size_t k = 0; k < sliders.size(); ++k) {
        // The rows sit 480 apart: tops 1560, 2040 and 2520.
        const int top = 1560 + 480 * static_cast<int>(k);
        sliderLetters[k].setRect({120, top, 320, 315});
        sliderLetters[k].setCaption(QString::fromUtf16(components[k].letter));
        sliderLetters[k].setForeground(AppearanceWindowColours::SliderLetters[k]);
        sliders[k].setRect({440, top, 3000, 315});
        sliders[k].setToolTip(QString::fromUtf16(components[k].sliderTip));
        sliderValues[k].setRect({3440, top, 315, 315});
        sliderValues[k].setCaption(QString::fromUtf16(components[k].value));
        sliderValues[k].setToolTip(QString::fromUtf16(components[k].valueTip));
        sliderValues[k].setForeground(AppearanceWindowColours::SliderLetters[k]);
    }
    // One row a colour target: its option button and its name beside it.
    struct TargetRow {
        const char16_t* name;
        const char16_t* optionTip;
        const char16_t* nameTip;
    };
    static constexpr TargetRow targetRows[] = {
        {u"Цвят форма", u" За настройване цвета на фона на формата ",
         u"За настройване цвета на фона на формата "},
        {u"Фон текст", u" За настройване цвета на фона в текстовите полета ",
         u"За настройване цвета на фона в текстовите полета "},
        {u"Цвят текст", u" За настройване цвета на текста в текстовите полета ",
         u" За настройване цвета на текста в текстовите полета "},
        {u"Цвят бутон", u" За настройване цвета на фона на бутоните ",
         u" За настройване цвета на фона на бутоните "},
    };
    for (std::size_t k = 0; k < targetOptions.size(); ++k) {
        // The same tops as the sliders, so target option k lines up with slider row k. The fourth
        // target sits lower, at 3000.
        const int top = 1560 + 480 * static_cast<int>(k);
        targetOptions[k].setRect({3860, top, 345, 285});
        targetOptions[k].setToolTip(QString::fromUtf16(targetRows[k].optionTip));
        Label& name = targetNames[k];
        name.setRect({4200, top, 1155, 285});
        name.setCaption(QString::fromUtf16(targetRows[k].name));
        name.setToolTip(QString::fromUtf16(targetRows[k].nameTip));
    }
    fontNameList.setRect({600, 2900, 2655, 1200});
    fontNameList.setToolTip(QStringLiteral(" Определя избрания шрифт "));
    sizeLabel.setRect({3860, 3450, 1490, 285});
    sizeLabel.setCaption(QStringLiteral("Размер  шрифт"));
    sizeLabel.setToolTip(QStringLiteral("Показва размера на буквите във формирания текст "));
    fontSizeList.setRect({3840, 3840, 855, 735});
    fontSizeList.setToolTip(QStringLiteral(" Определя размера на буквите "));
    fontSample.setRect({600, 4200, 2655, 405});
    fontSample.setText(QStringLiteral("Шрифт"));
    fontSample.setToolTip(
        QStringLiteral("Полето илюстрира шрифт, размер на букви, цвят и фон на букви "));

    // The form colour starts selected even though its option is hidden. The button-colour row and
    // the font-name list are hidden as well.
    targetOptions[AppearanceRecord::FormColour].setChecked(true);
    targetOptions[AppearanceRecord::FormColour].setVisible(false);
    targetOptions[AppearanceRecord::ButtonColour].setVisible(false);
    targetNames[AppearanceRecord::ButtonColour].setVisible(false);
    fontNameList.setVisible(false);

    fontSizeList.setFont(LabelFont);
    // Sizes are stored as whole-number texts, which loadRecord matches exactly against the
    // record's size text.
    fontSizeList.list().addMany({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                                 QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                 QStringLiteral("14")});

    // The sample starts in the window's own font.
    fontSample.setFont(font());

    // These handlers are where the pupil's choices enter the record.
    fontNameList.list().setClickHandler([this] { chooseFontName(); });
    fontSizeList.list().setClickHandler([this] { chooseFontSize(); });
}

void AppearanceWindowModel::loadRecord() {
    // Font: the record's name becomes the window's own, then the installed
    // fonts and the size list pick up the record's choice.
    setFontName(recordText(AppearanceRecord::FontName));
    // Cleared before filling, so a second load does not list the fonts twice.
    fontNameList.list().clear();
    fillFontNames();
    // Each comparison reads the record afresh: a selection runs the list's
    // click handling, which writes the record.
    ItemList& names = fontNameList.list();
    for (int i = 0; i < names.count(); ++i) {
        // An exact text match only. A name that is not installed leaves nothing selected.
        if (names.item(i) == recordText(AppearanceRecord::FontName)) names.setSelected(i);
    }
    // Only a damaged record has no size; the sample then keeps its own.
    if (const double points = numericParse(recordText(AppearanceRecord::FontSize)); points > 0.0)
        fontSample.setFontSize(points);
    ItemList& sizes = fontSizeList.list();
    for (int i = 0; i < sizes.count(); ++i) {
        // A stored size of "12.0" would match none of "8" to "14", so no size would be selected.
        if (sizes.item(i) == recordText(AppearanceRecord::FontSize)) sizes.setSelected(i);
    }

    // The swatch shows the record's colours before the sliders are set.
    showRecordColours();

    // Setting the sliders by program notifies nobody, so the labels and the
    // caption keep their defined texts until the pupil acts.
    for (int v = 0; v < 3; ++v)
        sliders[static_cast<std::size_t>(v)].setValue(
            recordComponent(AppearanceRecord::componentPosition(0, v)));
}

void AppearanceWindowModel::applyAppearance() {
    // After apply or cancel has closed the window, further calls do nothing.
    if (m_closed) return;
    const auto each = [](std::initializer_list<Control*> controls, const auto& apply) {
        for (Control* control : controls) {
            // Targets that are absent are null and are skipped.
            if (control) apply(*control);
        }
    };
    const auto [leftList, rightList, answerList] = m_targets.lists;
    Control* const instructions = m_targets.instructions;
    Control* const counter = m_targets.counter;

    // Form colour at position 3, text background at 7, text colour at 11. The button colour at 15
    // is not applied here.
    const Colour formColour =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::FormColour));
    each({m_targets.form}, [&](Control& c) { c.setBackground(formColour); });

    const Colour textBackground =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::TextBackground));
    // The counter and the instructions take the text colours as well, even though they are not
    // lists.
    each({leftList, rightList, answerList, instructions, counter},
         [&](Control& c) { c.setBackground(textBackground); });

    const Colour textColour =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::TextColour));
    each({leftList, rightList, answerList, counter, instructions},
         [&](Control& c) { c.setForeground(textColour); });

    // The counter label keeps its own font. A record without a name or with a
    // size of no points (only a damaged one) leaves that part as it is.
    const QString fontName = recordText(AppearanceRecord::FontName);
    if (!fontName.isEmpty())
        each({leftList, rightList, answerList, instructions},
             [&](Control& c) { c.setFontName(fontName); });
    // For example, "12" gives 12 and is applied, while "0" or an unparsable text gives no positive
    // size and is skipped.
    const int fontSize = roundToInt16(numericParse(recordText(AppearanceRecord::FontSize)));
    if (fontSize > 0)
        each({leftList, rightList, answerList, instructions},
             [&](Control& c) { c.setFontSize(fontSize); });

    // The window closes only after every target has been painted.
    close();
}

void AppearanceWindowModel::cancelAppearance() {
    // Closes without painting any target.
    close();
}

void AppearanceWindowModel::close() {
    m_closed = true;
    setVisible(false);
}

QString AppearanceWindowModel::recordText(int position) const {
    return m_record.item(position);
}

Colour AppearanceWindowModel::recordColour(int position) const {
    // The result is clamped to 0 through White, so "-5" gives 0.
    return wholeWithin(numericParse(m_record.item(position)), 0, AppearanceWindowColours::White);
}

int AppearanceWindowModel::recordComponent(int position) const {
    // For example, "300" gives 255 and "127.5" rounds half to even, giving 128.
    return wholeWithin(numericParse(m_record.item(position)), 0, 255);
}

void AppearanceWindowModel::writeRecord(int position, long long value) {
    // The record keeps only decimal text, which the readers above parse back.
    m_record.setItem(position, decimalText(value));
}
