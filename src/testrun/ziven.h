#pragma once

#include "appearance/appearancewindowmodel.h"
#include "content/testcontent.h"
#include "core/controls.h"
#include "core/platform.h"
#include "core/values.h"
#include "pictures/picturecontent.h"
#include "pictures/picturepanel.h"
#include "testrun/runlistener.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The buttons of Uprawl.
namespace Buttons {
enum : int { Record = 0, Remove = 1, Evaluate = 2, Explain = 3 };
}

// What each hidden number list of dum_N holds: the Phrase numbers of the
// shown relation lists, the left and right numbers of each answer, and the
// left and right key lists.
namespace NumberLists {
enum : int {
    LeftShown = 0,
    RightShown = 1,
    AnswerLeft = 2,
    AnswerRight = 3,
    LeftKey = 4,
    RightKey = 5
};
}

// The colours the main window is defined with.
namespace ZivenColours {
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
} // namespace ZivenColours

// The main window: the whole test run. Its controls are public and named as
// the pupil's window names them; creating it runs the start-up.
class Ziven : public WindowModel {
public:
    Ziven(const TestContent& content, const PictureContentData& pictures, const FontPlatform& fonts,
          ProgramEnd& programEnd);
    ~Ziven() override;

    // Shown lists: 0 left phrases (sorted), 1 right phrases (sorted), 2 answers.
    std::array<ListBox, 3> Slowo{ListBox(Sorting::Sorted), ListBox(Sorting::Sorted),
                                 ListBox(Sorting::Unsorted)};
    // Hidden number lists: 0/1 Phrase numbers of the shown relation lists,
    // 2/3 left/right numbers of each answer, 4/5 the left/right key lists.
    std::array<ItemList, 6> dum_N;
    ItemList Nastroiki; // one item: m, the correct combinations
    ItemList appearanceRecord;
    std::array<Button, 4> Uprawl;    // Избрах, Върни, Оцени, Обясни
    Label Ndapis;                    // the counter / result label
    std::array<TextBox, 2> Prowerka; // 0 instructions/explanations, 1 verdict
    PictureBox pictureBox;           // the picture panel
    PictureBox noPictureBox;         // the image the panel shows for no picture

    std::int16_t Correct_Count = 0;
    std::int16_t Current_Phrase = 0;

    // Start-up and the counters.
    void Fill_Numbers();
    void Fill_Relation_Lists();
    void Map_Shown_Numbers();
    void Show_Remaining();
    void Set_Evaluate_State();

    // Pupil actions and what they run.
    void Uprawl_Click(int index);
    void Record_Pair();
    void Remove_Answer();
    void Slowo_Click(int index);
    void dum_N_Click(int index);
    void Evaluate_Test();
    void Write_Explanation(int p);
    void Explain_Answer();
    void Explain_Phrase();
    void showPictures(int p);
    void openPicture();
    void Izhod_Click();
    void openAppearanceWindow();

    const TestContent& content() const { return m_content; }
    PicturePanel& pictures() { return m_pictures; }
    const PicturePanel& pictures() const { return m_pictures; }
    // The open appearance window, or nullptr.
    AppearanceWindowModel* appearanceWindow() const;
    // Grows each time a new appearance window is made.
    std::uint64_t appearanceGeneration() const { return m_appearanceGeneration; }

    // Called with a handler's name and index each time one starts; for tests
    // that check which handlers a pupil action runs.
    void setTrace(std::function<void(const char* handler, int index)> trace) {
        m_trace = std::move(trace);
    }
    // Told of each answer, removal, explanation, evaluation and the leaving;
    // nullptr for none. The listener must outlive the run or be unset.
    void setListener(RunListener* listener) { m_listener = listener; }

    // Whether answer `position` pairs a left phrase with its partner (or a
    // copy of it), as the verdict box and the evaluation judge it.
    bool isRightAnswer(int position) const;

private:
    void startUp();
    // What Map_Shown_Numbers gives after phrases came back at these positions
    // of the relation lists (-1: none), in time linear in copying the maps.
    void remapAfterReturn(int leftAt, const QString& leftNumber, int rightAt,
                          const QString& rightNumber);
    // The number that stands for a right phrase in the key: the first
    // phrase with its text. Copies of one answer share it, so an answer is
    // right whichever copy the pupil chose.
    QString keyOfRight(const QString& number) const;
    void trace(const char* handler, int index) const {
        if (m_trace) m_trace(handler, index);
    }

    const TestContent& m_content;
    const FontPlatform& m_fonts;
    ProgramEnd& m_programEnd;
    PicturePanel m_pictures;
    std::unique_ptr<AppearanceWindowModel> m_appearance;
    std::uint64_t m_appearanceGeneration = 0;
    std::function<void(const char*, int)> m_trace;
    RunListener* m_listener = nullptr;
};
