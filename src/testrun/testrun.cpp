/*
 * Builds and starts the main window of a test run. The constructor sizes the window and places the
 * three shown lists, the four buttons, the counter, the instruction and verdict boxes and the two
 * picture boxes. It connects each shown list's clicks to followSelection and each number list's
 * clicks to echoSelection. Only then does it call startUp, which loads the content and selects the
 * first phrase on each side. The list, numbers and button lookups each map an enum value to its
 * member.
 */
#include "testrun/testrun.h"

#include "appearance/appearancerecord.h"
#include "core/values.h"

#include <algorithm>
#include <utility>

namespace {

const QString phraseListTip = QStringLiteral("Посочете елемента в релацията");

} // namespace

TestRun::TestRun(const TestContent& content, const PictureContentData& pictures,
                 const FontPlatform& fonts, ProgramEnd& programEnd)
    : m_content(content), m_fonts(fonts), m_programEnd(programEnd),
      m_pictures(pictureBox, noPictureBox, pictures) {
    setCaption(QString(29, u' '));
    setBackground(MainWindowColours::Form);
    setClientSize(11865, 7005);
    // The fixed frame adds 120 twips across and nothing that the program
    // ever reads down, so the built-in outer width 11250 leaves 11130 inside.
    setFrame(120, 0);

    leftList.setRect({240, 480, 6105, 2055});
    leftList.setToolTip(phraseListTip);
    rightList.setRect({6360, 480, 3375, 2055});
    rightList.setToolTip(phraseListTip);
    answerList.setRect({840, 2640, 9375, 1485});
    answerList.setToolTip(QStringLiteral("Набор от вече въведени отговори"));

    struct ButtonDefinition {
        MainButton which;
        const char16_t* caption;
        Rect rect;
        Colour background;
        const char16_t* toolTip;
    };
    static constexpr ButtonDefinition buttons[] = {
        {MainButton::Record,
         u"Избрах",
         {1200, 4200, 1215, 375},
         MainWindowColours::RecordButton,
         u"Натиснете бутон за избор"},
        {MainButton::Remove,
         u"Върни",
         {4680, 4200, 1215, 375},
         MainWindowColours::RemoveButton,
         u"Изтрива / възстановява направения избор"},
        {MainButton::Evaluate,
         u"Оцени",
         {8400, 4200, 1215, 375},
         MainWindowColours::EvaluateButton,
         u"Преустановява теста и формира оценка"},
        {MainButton::Explain,
         u"Обясни",
         {9720, 50, 1215, 375},
         MainWindowColours::ExplainButton,
         u"Дава обяснения"},
    };
    for (const ButtonDefinition& definition : buttons) {
        Button& control = button(definition.which);
        control.setCaption(QString::fromUtf16(definition.caption));
        control.setRect(definition.rect);
        control.setBackground(definition.background);
        control.setToolTip(QString::fromUtf16(definition.toolTip));
    }
    // Stays off until updateEvaluateButton finds at least three answers for each right phrase
    // still shown.
    evaluateButton.setEnabled(false);

    counterLabel.setCaption(QStringLiteral("Оставащи:"));
    counterLabel.setRect({4440, 0, 1455, 375});
    counterLabel.setBackground(MainWindowColours::Counter);
    counterLabel.setToolTip(QStringLiteral("Извежда резултатите в края на теста"));

    instructionsBox.setRect({1800, 4680, 9135, 2055});
    instructionsBox.setBackground(MainWindowColours::Instructions);
    verdictBox.setRect({10440, 3120, 495, 495});
    verdictBox.setBackground(MainWindowColours::Right);
    verdictBox.setVisible(false);
    verdictBox.setToolTip(QStringLiteral("зелено - Вярно; червено - Грешно"));

    pictureBox.setRect({120, 4680, PanelWidth, PanelHeight});
    noPictureBox.setRect({120, 5760, PanelWidth, PanelHeight});
    noPictureBox.setVisible(false);

    // Connected before startUp runs, because startUp's first selections raise these handlers and
    // must reach followSelection.
    for (ShownList which : everyShownList)
        list(which).list().setClickHandler([this, which] { followSelection(which); });
    for (NumberList which : everyNumberList)
        numbers(which).setClickHandler([this, which] { echoSelection(which); });

    // Filled here, before startUp, so the appearance record holds the starting state of the
    // window's controls.
    AppearanceRecord::fill(appearanceRecord);

    startUp();
}

TestRun::~TestRun() = default;

ListBox& TestRun::list(ShownList which) {
    // The non-const lookup delegates to the const one, so the enum-to-member mapping lives only
    // there; the cast is sound because the object itself is not const.
    return const_cast<ListBox&>(std::as_const(*this).list(which));
}

const ListBox& TestRun::list(ShownList which) const {
    switch (which) {
    case ShownList::Left:
        return leftList;
    case ShownList::Right:
        return rightList;
    case ShownList::Answers:
        // Answers leaves the switch so that the return after it covers the last case, and every
        // path visibly returns a list.
        break;
    }
    return answerList;
}

ItemList& TestRun::numbers(NumberList which) {
    return const_cast<ItemList&>(std::as_const(*this).numbers(which));
}

const ItemList& TestRun::numbers(NumberList which) const {
    switch (which) {
    case NumberList::LeftShown:
        return leftShownNumbers;
    case NumberList::RightShown:
        return rightShownNumbers;
    case NumberList::AnswerLeft:
        return answerLeftNumbers;
    case NumberList::AnswerRight:
        return answerRightNumbers;
    case NumberList::LeftKey:
        return leftKeyNumbers;
    case NumberList::RightKey:
        break;
    }
    return rightKeyNumbers;
}

Button& TestRun::button(MainButton which) {
    return const_cast<Button&>(std::as_const(*this).button(which));
}

const Button& TestRun::button(MainButton which) const {
    switch (which) {
    case MainButton::Record:
        return recordButton;
    case MainButton::Remove:
        return removeButton;
    case MainButton::Evaluate:
        return evaluateButton;
    case MainButton::Explain:
        break;
    }
    return explainButton;
}

void TestRun::startUp() {
    // A fresh start counts no right answers until evaluateTest sets the count.
    correctCount = 0;
    const WindowLayout& layout = m_content.layout();
    setCaption(m_content.title());
    setOuterWidth(layout.windowWidth);
    leftList.setLeft(layout.leftListLeft);
    leftList.setWidth(layout.leftListWidth);
    rightList.setLeft(layout.rightListLeft);
    rightList.setWidth(layout.rightListWidth);
    instructionsBox.setText(m_content.instructions());

    // The key pairs left and right phrases position by position, so only the shorter side's count
    // can pair up: 5 left and 4 right phrases give 4.
    const int m = std::min(m_content.leftPhrases().count(), m_content.rightPhrases().count());
    correctCombinations.clear();
    correctCombinations.add(decimalText(m));

    // The key lists must exist before mapShownNumbers, which reads them. The phrase lists must be
    // filled before it, since the maps follow their sorted order.
    fillKeyNumbers();
    fillPhraseLists();
    mapShownNumbers();

    // Each raises its list's click handling at once.
    leftList.list().setSelected(0);
    rightList.list().setSelected(0);

    // At start there are no answers, so this enables "Оцени" only when the right list is empty (0
    // >= 3 × 0).
    updateEvaluateButton();
}

void TestRun::showPictures(int p) {
    m_pictures.showPictures(p);
}

void TestRun::openPicture() {
    // Traced before the action, so tests see the handler even when the panel does nothing.
    trace("openPicture", 0);
    m_pictures.openPicture(currentPhrase);
}
