/*
 * Builds the appearance window and moves the appearance record between it and the main window. The
 * constructor lays out and labels every control but reads nothing from the record. Form_Load then
 * takes the font name and size from the record, calls Opredeli_cwqt to show the colours and make
 * the components agree with them, and only after that sets the sliders. "Запис" copies the
 * record's colours and font onto the main-window targets and closes the window, while "Отказ" only
 * closes it. Every read goes through the clamping helpers at the end.
 */
#include "appearance/cwiat.h"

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
    // NaN and anything at or below the low end give the low end, so with 0..255 the value -3 gives
    // 0, 300.4 gives 255 and 2.5 rounds to 2.
    if (std::isnan(value) || value <= low) return low;
    if (value >= high) return high;
    // The value lies strictly between low and high at this point, so the conversion to int cannot
    // overflow.
    return static_cast<int>(roundHalfEven(value));
}

} // namespace

Cwiat::Cwiat(ItemList& record, const AppearanceTargets& targets, const FontPlatform& fonts)
    : m_record(record), m_targets(targets), m_fonts(fonts) {
    setCaption(QStringLiteral("Формиране на цвят/избор на шрифт"));
    // The window starts grey in a 12-point font, and its labels are set to the smaller LabelFont
    // just below.
    setClientSize(5535, 4710);
    setBackground(CwiatColours::Grey);
    setFont(Font{QStringLiteral("Times New Roman"), 12.0});

    for (Label& label : Label_Cv)
        label.setFont(LabelFont);
    for (Label& label : Label_ST)
        label.setFont(LabelFont);

    picColor.setRect({240, 120, 5055, 915});
    picColor.setToolTip(QStringLiteral("Получен изходен цвят"));
    Label_Cv[3].setRect({795, 1150, 4020, 255});
    Label_Cv[3].setCaption(QStringLiteral("Цвят"));
    Label_Cv[3].setToolTip(
        QStringLiteral("Показва цифровата стойност на формирания цвят в 16-ична бройна система "));
    Label_Cv[0].setRect({120, 1560, 320, 315});
    Label_Cv[0].setCaption(QStringLiteral("Ч"));
    Label_Cv[0].setForeground(CwiatColours::Red);
    Slider1[0].setRect({440, 1560, 3000, 315});
    Slider1[0].setToolTip(QStringLiteral("Промяна на стойн остта на червената съставка "));
    Label_ST[0].setRect({3440, 1560, 315, 315});
    Label_ST[0].setCaption(QStringLiteral("R"));
    Label_ST[0].setToolTip(
        QStringLiteral("Цифрова стойност на червения цвят в обхвата [0 - 255] "));
    Label_ST[0].setForeground(CwiatColours::Red);
    Option1[0].setRect({3860, 1560, 345, 285});
    Option1[0].setToolTip(QStringLiteral(" За настройване цвета на фона на формата "));
    Label_Cv[5].setRect({4200, 1560, 1155, 285});
    Label_Cv[5].setCaption(QStringLiteral("Цвят форма"));
    Label_Cv[5].setToolTip(QStringLiteral("За настройване цвета на фона на формата "));
    Label_Cv[1].setRect({120, 2040, 320, 315});
    Label_Cv[1].setCaption(QStringLiteral("З"));
    Label_Cv[1].setForeground(CwiatColours::Green);
    Slider1[1].setRect({440, 2040, 3000, 315});
    Slider1[1].setToolTip(QStringLiteral("Промяна на стойн остта на зелената съставка "));
    Label_ST[1].setRect({3440, 2040, 315, 315});
    Label_ST[1].setCaption(QStringLiteral("G"));
    Label_ST[1].setToolTip(QStringLiteral("Цифрова стойност на зеления цвят в обхвата [0 - 255] "));
    Label_ST[1].setForeground(CwiatColours::Green);
    Option1[1].setRect({3860, 2040, 345, 285});
    Option1[1].setToolTip(QStringLiteral(" За настройване цвета на фона в текстовите полета "));
    Label_Cv[6].setRect({4200, 2040, 1155, 285});
    Label_Cv[6].setCaption(QStringLiteral("Фон текст"));
    Label_Cv[6].setToolTip(QStringLiteral("За настройване цвета на фона в текстовите полета "));
    Label_Cv[2].setRect({120, 2520, 320, 315});
    Label_Cv[2].setCaption(QStringLiteral("С"));
    Label_Cv[2].setForeground(CwiatColours::Blue);
    Slider1[2].setRect({440, 2520, 3000, 315});
    Slider1[2].setToolTip(QStringLiteral("Промяна на стойн остта на синята съставка "));
    Label_ST[2].setRect({3440, 2520, 315, 315});
    Label_ST[2].setCaption(QStringLiteral("B"));
    Label_ST[2].setToolTip(QStringLiteral("Цифрова стойност на синия цвят в обхвата [0 - 255] "));
    Label_ST[2].setForeground(CwiatColours::Blue);
    Option1[2].setRect({3860, 2520, 345, 285});
    Option1[2].setToolTip(QStringLiteral(" За настройване цвета на текста в текстовите полета "));
    Label_Cv[7].setRect({4200, 2520, 1155, 285});
    Label_Cv[7].setCaption(QStringLiteral("Цвят текст"));
    Label_Cv[7].setToolTip(QStringLiteral(" За настройване цвета на текста в текстовите полета "));
    Option1[3].setRect({3860, 3000, 345, 285});
    Option1[3].setToolTip(QStringLiteral(" За настройване цвета на фона на бутоните "));
    Label_Cv[8].setRect({4200, 3000, 1155, 285});
    Label_Cv[8].setCaption(QStringLiteral("Цвят бутон"));
    Label_Cv[8].setToolTip(QStringLiteral(" За настройване цвета на фона на бутоните "));
    List_font[0].setRect({600, 2900, 2655, 1200});
    List_font[0].setToolTip(QStringLiteral(" Определя избрания шрифт "));
    Label_Cv[4].setRect({3860, 3450, 1490, 285});
    Label_Cv[4].setCaption(QStringLiteral("Размер  шрифт"));
    Label_Cv[4].setToolTip(QStringLiteral("Показва размера на буквите във формирания текст "));
    List_font[1].setRect({3840, 3840, 855, 735});
    List_font[1].setToolTip(QStringLiteral(" Определя размера на буквите "));
    Text_Cv[0].setRect({600, 4200, 2655, 405});
    Text_Cv[0].setText(QStringLiteral("Шрифт"));
    Text_Cv[0].setToolTip(
        QStringLiteral("Полето илюстрира шрифт, размер на букви, цвят и фон на букви "));

    // Option 0 starts checked to match Current_Target's default of 0. It, the button option with
    // its name and the font-name list are all hidden.
    Option1[0].setChecked(true);
    Option1[0].setVisible(false);
    Option1[3].setVisible(false);
    Label_Cv[8].setVisible(false);
    List_font[0].setVisible(false);

    List_font[1].setFont(LabelFont);
    // The size list is unsorted, so its texts keep this order. Form_Load matches them as text
    // against the record, so a size such as "10.5" or "010" selects nothing.
    List_font[1].list().addMany({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                                 QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                 QStringLiteral("14")});

    // The sample starts in the window's own font.
    Text_Cv[0].setFont(font());

    // Each list's click handler calls List_font_Click with that list's index, which is captured by
    // value.
    for (int i = 0; i < static_cast<int>(List_font.size()); ++i)
        List_font[static_cast<std::size_t>(i)].list().setClickHandler(
            [this, i] { List_font_Click(i); });
}

// A new record is shown only by calling this again after construction. The constructor alone
// leaves the sliders at their defaults and the colours unpainted.
void Cwiat::Form_Load() {
    // Font: the record's name becomes the window's own, then the installed
    // fonts and the size list pick up the record's choice.
    setFontName(recordText(AppearanceRecord::FontName));
    // The list is cleared first, so a second load does not duplicate the names.
    List_font[0].list().clear();
    Fill_Font_List();
    // Each comparison reads the record afresh: a selection runs the list's
    // click handling, which writes the record.
    ItemList& names = List_font[0].list();
    // Every match is selected, so when names are equal the last one stays selected.
    for (int i = 0; i < names.count(); ++i) {
        if (names.item(i) == recordText(AppearanceRecord::FontName)) names.setSelected(i);
    }
    // Only a damaged record has no size; the sample then keeps its own.
    if (const double points = numericParse(recordText(AppearanceRecord::FontSize)); points > 0.0)
        Text_Cv[0].setFontSize(points);
    ItemList& sizes = List_font[1].list();
    for (int i = 0; i < sizes.count(); ++i) {
        if (sizes.item(i) == recordText(AppearanceRecord::FontSize)) sizes.setSelected(i);
    }

    // This must come before the sliders are set, because the sliders read the components that it
    // has just made agree with the colours.
    Opredeli_cwqt();

    // Setting the sliders by program notifies nobody, so the labels and the
    // caption keep their defined texts until the pupil acts.
    for (int v = 0; v < 3; ++v)
        Slider1[static_cast<std::size_t>(v)].setValue(
            recordComponent(AppearanceRecord::componentPosition(0, v)));
}

void Cwiat::mnu_zapis_Click() {
    // Once the window is closed, "Запис" does nothing, so the record cannot be applied a second
    // time.
    if (m_closed) return;
    // Targets that were left null in AppearanceTargets are skipped.
    const auto each = [](std::initializer_list<Control*> controls, const auto& apply) {
        for (Control* control : controls) {
            if (control) apply(*control);
        }
    };
    const auto [list0, list1, list2] = m_targets.lists;
    Control* const instructions = m_targets.instructions;
    Control* const counter = m_targets.counter;

    const Colour formColour =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::FormColour));
    each({m_targets.form}, [&](Control& c) { c.setBackground(formColour); });

    const Colour textBackground =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::TextBackground));
    // The text background goes to all three lists, the instructions box and the counter label.
    each({list0, list1, list2, instructions, counter},
         [&](Control& c) { c.setBackground(textBackground); });

    const Colour textColour =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::TextColour));
    each({list0, list1, list2, counter, instructions},
         [&](Control& c) { c.setForeground(textColour); });

    // The counter label keeps its own font. A record without a name or with a
    // size of no points (only a damaged one) leaves that part as it is.
    const QString fontName = recordText(AppearanceRecord::FontName);
    if (!fontName.isEmpty())
        each({list0, list1, list2, instructions}, [&](Control& c) { c.setFontName(fontName); });
    // Rounding happens before the test, so a size under half a point is skipped together with zero
    // and non-numeric sizes.
    const int fontSize = roundToInt16(numericParse(recordText(AppearanceRecord::FontSize)));
    if (fontSize > 0)
        each({list0, list1, list2, instructions}, [&](Control& c) { c.setFontSize(fontSize); });

    // The window closes only after every target has been updated.
    close();
}

void Cwiat::mnu_Otkaz_Click() {
    close();
}

void Cwiat::close() {
    // The window is hidden, not destroyed, and the flag stops any later "Запис".
    m_closed = true;
    setVisible(false);
}

QString Cwiat::recordText(int position) const {
    return m_record.item(position);
}

Colour Cwiat::recordColour(int position) const {
    // An item that is missing or out of range becomes a colour between 0 and White.
    return wholeWithin(numericParse(m_record.item(position)), 0, CwiatColours::White);
}

int Cwiat::recordComponent(int position) const {
    return wholeWithin(numericParse(m_record.item(position)), 0, 255);
}

// Values are stored as decimal text, which is the form numericParse reads back.
void Cwiat::writeRecord(int position, long long value) {
    m_record.setItem(position, decimalText(value));
}
