#pragma once

#include "appearance/appearancewindowmodel.h"
#include "content/runoutcome.h"
#include "content/testcontent.h"
#include "core/controls.h"
#include "core/platform.h"
#include "core/values.h"
#include "pictures/picturecontent.h"
#include "pictures/picturepanel.h"
#include "testrun/runlistener.h"

#include <cstdint>
#include <functional>
#include <memory>

// The main window's four buttons: "Избрах", "Върни", "Оцени", "Обясни".
enum class MainButton { Record, Remove, Evaluate, Explain };
inline constexpr MainButton everyMainButton[] = {MainButton::Record, MainButton::Remove,
                                                 MainButton::Evaluate, MainButton::Explain};

// The three lists the pupil sees: the left phrases, the right phrases and
// the answers.
enum class ShownList { Left, Right, Answers };
inline constexpr ShownList everyShownList[] = {ShownList::Left, ShownList::Right,
                                               ShownList::Answers};

// The six hidden number lists: the Phrase numbers of the shown left and right
// phrases, position for position; the left and right numbers of each answer;
// and the left and right key lists, which count 1 to the number of phrases.
enum class NumberList { LeftShown, RightShown, AnswerLeft, AnswerRight, LeftKey, RightKey };
inline constexpr NumberList everyNumberList[] = {NumberList::LeftShown,  NumberList::RightShown,
                                                 NumberList::AnswerLeft, NumberList::AnswerRight,
                                                 NumberList::LeftKey,    NumberList::RightKey};

// The colours the main window is defined with.
namespace MainWindowColours {
inline constexpr Colour Form = joinColour(0, 128, 0);
inline constexpr Colour RecordButton = joinColour(255, 128, 0);
inline constexpr Colour RemoveButton = joinColour(255, 255, 128);
inline constexpr Colour EvaluateButton = joinColour(192, 192, 255);
inline constexpr Colour ExplainButton = joinColour(0, 192, 0);
inline constexpr Colour Counter = joinColour(255, 192, 128);
inline constexpr Colour Instructions = joinColour(224, 224, 224);
// The verdict box.
inline constexpr Colour Right = joinColour(0, 255, 0);
inline constexpr Colour Wrong = joinColour(255, 0, 0);
} // namespace MainWindowColours

// The main window: the whole test run. Its controls are public; creating it
// runs the start-up.
class TestRun : public WindowModel {
public:
    TestRun(const TestContent& content, const PictureContentData& pictures,
            const FontPlatform& fonts, ProgramEnd& programEnd);
    ~TestRun() override;

    ListBox leftList{Sorting::Sorted};
    ListBox rightList{Sorting::Sorted};
    ListBox answerList{Sorting::Unsorted};
    ItemList leftShownNumbers;
    ItemList rightShownNumbers;
    ItemList answerLeftNumbers;
    ItemList answerRightNumbers;
    ItemList leftKeyNumbers;
    ItemList rightKeyNumbers;
    ItemList correctCombinations; // one item: how many pairs the key holds
    ItemList appearanceRecord;
    Button recordButton;
    Button removeButton;
    Button evaluateButton;
    Button explainButton;
    Label counterLabel;      // the phrases left, and the result in the end
    TextBox instructionsBox; // the instructions, then the explanations
    TextBox verdictBox;      // "ДА" or "НЕ" for the answer in focus
    PictureBox pictureBox;   // the picture panel
    PictureBox noPictureBox; // the image the panel shows for no picture

    std::int16_t correctCount = 0;
    std::int16_t currentPhrase = 0;

    ListBox& list(ShownList which);
    const ListBox& list(ShownList which) const;
    // The phrase list of a side, and the number lists that belong to it.
    ListBox& phraseList(Side side) { return side == Side::Left ? leftList : rightList; }
    const ListBox& phraseList(Side side) const { return side == Side::Left ? leftList : rightList; }
    const ItemList& shownNumbers(Side side) const {
        return side == Side::Left ? leftShownNumbers : rightShownNumbers;
    }
    const ItemList& answerNumbers(Side side) const {
        return side == Side::Left ? answerLeftNumbers : answerRightNumbers;
    }
    const ItemList& keyNumbers(Side side) const {
        return side == Side::Left ? leftKeyNumbers : rightKeyNumbers;
    }
    ItemList& numbers(NumberList which);
    const ItemList& numbers(NumberList which) const;
    Button& button(MainButton which);
    const Button& button(MainButton which) const;

    // Start-up and the counters.
    void fillKeyNumbers();
    void fillPhraseLists();
    void mapShownNumbers();
    void showRemaining();
    void updateEvaluateButton();

    // Pupil actions and what they run.
    void pressButton(MainButton which);
    void recordPair();
    void removeAnswer();
    // A shown list's click handling: its number list follows the selection,
    // a left phrase or an answer becomes the current phrase and shows its
    // picture, and an answer gets its verdict.
    void followSelection(ShownList which);
    // A number list's click handling: a shown phrase list follows its
    // number list, which stops the echo.
    void echoSelection(NumberList which);
    void evaluateTest();
    void writeExplanation(int p);
    void explainAnswer();
    void explainPhrase();
    void showPictures(int p);
    void openPicture();
    void exitProgram();
    void openAppearanceWindow();

    const TestContent& content() const { return m_content; }
    PicturePanel& pictures() { return m_pictures; }
    const PicturePanel& pictures() const { return m_pictures; }
    // The open appearance window, or nullptr.
    AppearanceWindowModel* appearanceWindow() const;
    // Grows each time a new appearance window is made.
    std::uint64_t appearanceGeneration() const { return m_appearanceGeneration; }

    // Called with a handler's name and argument each time one starts; for
    // tests that check which handlers a pupil action runs.
    void setTrace(std::function<void(const char* handler, int argument)> trace) {
        m_trace = std::move(trace);
    }
    // Told of each answer, removal, explanation, evaluation and the leaving;
    // nullptr for none. The listener must outlive the run or be unset.
    void setListener(RunListener* listener) { m_listener = listener; }

    // The answers so far in words and, once evaluated, the result as the
    // counter shows it.
    RunOutcome outcome() const;

    // Whether answer `position` pairs a left phrase with its partner (or a
    // copy of it), as the verdict box and the evaluation judge it.
    bool isRightAnswer(int position) const;

private:
    void startUp();
    // What mapShownNumbers gives after phrases came back at these positions
    // of the phrase lists (-1: none), in time linear in copying the maps.
    void remapAfterReturn(int leftAt, const QString& leftNumber, int rightAt,
                          const QString& rightNumber);
    // The number that stands for a right phrase in the key: the first
    // phrase with its text. Copies of one answer share it, so an answer is
    // right whichever copy the pupil chose.
    QString keyOfRight(const QString& number) const;
    void trace(const char* handler, int argument) const {
        if (m_trace) m_trace(handler, argument);
    }

    const TestContent& m_content;
    const FontPlatform& m_fonts;
    ProgramEnd& m_programEnd;
    PicturePanel m_pictures;
    std::unique_ptr<AppearanceWindowModel> m_appearance;
    std::uint64_t m_appearanceGeneration = 0;
    std::function<void(const char*, int)> m_trace;
    RunListener* m_listener = nullptr;
    // What the last evaluation worked out; the counter may show other text
    // later.
    bool m_evaluated = false;
    QString m_resultText;
    int m_percent = 0;
};
