/*
 * Builds the main test window and starts a test run in it. The constructor places the three phrase
 * lists, the four buttons, the counter label, the instruction and verdict boxes and the two
 * picture panels. It then connects each list's clicks to Slowo_Click or dum_N_Click with that
 * list's index, fills the appearance record and runs startUp. startUp applies the content's layout
 * and writes m into Nastroiki. It then fills the key lists, the relation lists and the
 * shown-number maps in that order, because each step reads what the step before it built. Only
 * after that does it select the first relation items, which raises the click handling.
 */
#include "testrun/ziven.h"

#include "appearance/appearancerecord.h"
#include "core/values.h"

#include <algorithm>
#include <cmath>

namespace {

// A layout number of the content, in twips; these are not 16-bit values.
int twips(const QString& text) {
    // The value is clamped before lround so the conversion to int cannot overflow; for example, a
    // text reading 2.5e12 becomes 1000000000.
    const double value = std::clamp(numericParse(text), -1.0e9, 1.0e9);
    return static_cast<int>(std::lround(value));
}

const QString relationTip = QStringLiteral("Посочете елемента в релацията");

} // namespace

Ziven::Ziven(const TestContent& content, const PictureContentData& pictures,
             const FontPlatform& fonts, ProgramEnd& programEnd)
    : m_content(content), m_fonts(fonts), m_programEnd(programEnd),
      m_pictures(pictureBox, noPictureBox, pictures) {
    setCaption(QString(29, u' '));
    setBackground(ZivenColours::Form);
    setClientSize(11865, 7005);
    // The fixed frame adds 120 twips across and nothing that the program
    // ever reads down, so the built-in outer width 11250 leaves 11130 inside.
    setFrame(120, 0);

    Slowo[0].setRect({240, 480, 6105, 2055});
    Slowo[0].setToolTip(relationTip);
    Slowo[1].setRect({6360, 480, 3375, 2055});
    Slowo[1].setToolTip(relationTip);
    Slowo[2].setRect({840, 2640, 9375, 1485});
    Slowo[2].setToolTip(QStringLiteral("Набор от вече въведени отговори"));

    struct ButtonDefinition {
        const char16_t* caption;
        Rect rect;
        Colour background;
        const char16_t* toolTip;
    };
    static constexpr ButtonDefinition buttons[] = {
        {u"Избрах",
         {1200, 4200, 1215, 375},
         ZivenColours::RecordButton,
         u"Натиснете бутон за избор"},
        {u"Върни",
         {4680, 4200, 1215, 375},
         ZivenColours::RemoveButton,
         u"Изтрива / възстановява направения избор"},
        {u"Оцени",
         {8400, 4200, 1215, 375},
         ZivenColours::EvaluateButton,
         u"Преустановява теста и формира оценка"},
        {u"Обясни", {9720, 50, 1215, 375}, ZivenColours::ExplainButton, u"Дава обяснения"},
    };
    // The table's entries follow the order of the Buttons enum, so Uprawl[i] gets entry i.
    for (std::size_t i = 0; i < Uprawl.size(); ++i) {
        Uprawl[i].setCaption(QString::fromUtf16(buttons[i].caption));
        Uprawl[i].setRect(buttons[i].rect);
        Uprawl[i].setBackground(buttons[i].background);
        Uprawl[i].setToolTip(QString::fromUtf16(buttons[i].toolTip));
    }
    // Set_Evaluate_State at the end of startUp recomputes this. With no answers yet, it enables
    // the button only when the right list is empty.
    Uprawl[Buttons::Evaluate].setEnabled(false);

    Ndapis.setCaption(QStringLiteral("Оставащи:"));
    Ndapis.setRect({4440, 0, 1455, 375});
    Ndapis.setBackground(ZivenColours::Counter);
    Ndapis.setToolTip(QStringLiteral("Извежда резултатите в края на теста"));

    Prowerka[0].setRect({1800, 4680, 9135, 2055});
    Prowerka[0].setBackground(ZivenColours::Instructions);
    Prowerka[1].setRect({10440, 3120, 495, 495});
    Prowerka[1].setBackground(ZivenColours::Right);
    Prowerka[1].setVisible(false);
    Prowerka[1].setToolTip(QStringLiteral("зелено - Вярно; червено - Грешно"));

    pictureBox.setRect({120, 4680, PanelWidth, PanelHeight});
    noPictureBox.setRect({120, 5760, PanelWidth, PanelHeight});
    noPictureBox.setVisible(false);

    // Each handler captures its own index by value, so every list reports which one was clicked.
    for (int i = 0; i < static_cast<int>(Slowo.size()); ++i)
        Slowo[static_cast<std::size_t>(i)].list().setClickHandler([this, i] { Slowo_Click(i); });
    for (int i = 0; i < static_cast<int>(dum_N.size()); ++i)
        dum_N[static_cast<std::size_t>(i)].setClickHandler([this, i] { dum_N_Click(i); });

    AppearanceRecord::fill(appearanceRecord);

    // This runs last so that the selections made in startUp already reach the wired click
    // handlers.
    startUp();
}

Ziven::~Ziven() = default;

void Ziven::startUp() {
    Correct_Count = 0;
    const ItemList& layout = m_content.layout();
    setCaption(layout.item(0));
    // Layout items 1 to 5 are read as twips: the outer width, then the left and width of each
    // relation list.
    setOuterWidth(twips(layout.item(1)));
    Slowo[0].setLeft(twips(layout.item(2)));
    Slowo[0].setWidth(twips(layout.item(3)));
    Slowo[1].setLeft(twips(layout.item(4)));
    Slowo[1].setWidth(twips(layout.item(5)));
    Prowerka[0].setText(m_content.instructions());

    // m is the smaller of the two phrase counts. Evaluate_Test reads it back from Nastroiki both
    // as the number of key rows and as the divisor for the percentage.
    const int m = std::min(m_content.leftPhrases().count(), m_content.rightPhrases().count());
    Nastroiki.clear();
    Nastroiki.add(decimalText(m));

    // The maps built by Map_Shown_Numbers look up key numbers and shown texts, so the key lists
    // and the relation lists must be filled first.
    Fill_Numbers();
    Fill_Relation_Lists();
    Map_Shown_Numbers();

    // Each raises its list's click handling at once.
    Slowo[0].list().setSelected(0);
    Slowo[1].list().setSelected(0);

    Set_Evaluate_State();
}

// The picture panel is told the phrase number, which counts from 1 as in Current_Phrase.
void Ziven::showPictures(int p) {
    m_pictures.showPictures(p);
}

void Ziven::openPicture() {
    trace("openPicture", 0);
    m_pictures.openPicture(Current_Phrase);
}
