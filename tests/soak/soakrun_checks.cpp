// The rules the window must keep after every action, and its agreement
// with the reference model.
#include "soakrun.h"

#include "soakrun_helpers.h"

#include "appearance/appearancerecord.h"

#include "core/values.h"

#include <QSet>

#include <sstream>

namespace soak {

using namespace detail;

// Returns the first broken rule as a message, or nullopt when all rules hold. The phrase lists are
// checked first because checkCoverage calls toInt on their numbers without checking them again.
std::optional<std::string> SoakRun::check() const {
    for (int side = 0; side < 2; ++side) {
        if (auto f = checkPhraseList(side)) return f;
    }
    if (auto f = checkAnswers()) return f;
    for (int side = 0; side < 2; ++side) {
        if (auto f = checkCoverage(side)) return f;
    }
    if (auto f = checkControls()) return f;
    if (auto f = checkPictures()) return f;
    if (auto f = checkRecord()) return f;
    return checkAppearanceWindow();
}

// The visible texts and the hidden number list of one side must stay parallel. Each number must
// name a phrase whose text is at the same row, and the texts must be sorted by inOrder.
std::optional<std::string> SoakRun::checkPhraseList(int side) const {
    const auto s = static_cast<std::size_t>(side);
    const Side which = side == 0 ? Side::Left : Side::Right;
    const TestRun& w = win();
    const ItemList& shownList = w.phraseList(which).list();
    const auto& texts = shownList.items();
    const ItemList& numberList = w.shownNumbers(which);
    const auto& numbers = numberList.items();
    const QStringList& phrases = side == 0 ? m_content.data.left : m_content.data.right;
    const std::string name = side == 0 ? "leftList" : "rightList";
    const std::string map = side == 0 ? "leftShownNumbers" : "rightShownNumbers";
    if (texts.size() != numbers.size())
        return name + " has " + std::to_string(texts.size()) + " items but " + map + " has " +
               std::to_string(numbers.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<int> n = phraseNumber(numbers[i]);
        // phraseNumber has already rejected values below 1, so this bound keeps phrases[*n - 1] in
        // range.
        if (!n || *n > phrases.size())
            return map + " item " + std::to_string(i) + " is " + shown(numbers[i]) +
                   ", not a Phrase number";
        if (phrases[*n - 1] != texts[i])
            return map + " item " + std::to_string(i) + " is " + std::to_string(*n) + " (phrase " +
                   shown(phrases[*n - 1]) + ") but " + name + " shows " + shown(texts[i]);
        if (i > 0 && !inOrder(texts[i - 1], texts[i]))
            return name + " is out of order at " + std::to_string(i) + ": " + shown(texts[i - 1]) +
                   " before " + shown(texts[i]);
    }
    const int sel = shownList.selected();
    if (sel < -1 || sel >= shownList.count())
        return name + " selection " + std::to_string(sel) + " is out of range";
    // The model keeps the selected text, not the selected row. A sort that moves the text
    // therefore still passes, as long as the selection follows it.
    const std::optional<QString>& expected = m_phraseSelected[s];
    if (!expected && sel != -1)
        return name + " has row " + std::to_string(sel) + " selected; expected none";
    if (expected && (sel == -1 || texts[static_cast<std::size_t>(sel)] != *expected))
        return name + " selection should be on " + shown(*expected) + ", is on row " +
               std::to_string(sel) + (sel >= 0 ? " " + shown(shownList.item(sel)) : "");
    // The number list's selection is only range-checked. It is not tied to the text list's
    // selection.
    const int mapSel = numberList.selected();
    if (mapSel < -1 || mapSel >= numberList.count())
        return map + " selection " + std::to_string(mapSel) + " is out of range";
    return std::nullopt;
}

// The answer list and its two number lists must have one row per model answer. The row text must
// be the left phrase, a space, then the right phrase.
std::optional<std::string> SoakRun::checkAnswers() const {
    const TestRun& w = win();
    const ItemList& answers = w.answerList.list();
    const int count = answers.count();
    if (w.answerLeftNumbers.count() != count || w.answerRightNumbers.count() != count)
        return "answerList, answerLeftNumbers, answerRightNumbers have " + std::to_string(count) +
               ", " + std::to_string(w.answerLeftNumbers.count()) + ", " +
               std::to_string(w.answerRightNumbers.count()) + " items";
    if (static_cast<std::size_t>(count) != m_answers.size())
        return "answerList has " + std::to_string(count) + " answers; expected " +
               std::to_string(m_answers.size());
    for (int i = 0; i < count; ++i) {
        const auto [left, right] = m_answers[static_cast<std::size_t>(i)];
        // A copy of a shared answer holds a number of its own.
        const std::optional<int> rightNumber = phraseNumber(w.answerRightNumbers.item(i));
        // firstOf(1, ...) maps the held right number to the first of its copies, which is what
        // m_answers stores. The left number must match exactly.
        if (w.answerLeftNumbers.item(i) != QString::number(left) || !rightNumber ||
            *rightNumber > m_content.data.right.size() || firstOf(1, *rightNumber) != right)
            return "answer " + std::to_string(i) + " holds numbers " +
                   str(w.answerLeftNumbers.item(i)) + "/" + str(w.answerRightNumbers.item(i)) +
                   "; expected " + std::to_string(left) + "/" + std::to_string(right);
        const QString text = m_content.data.left[left - 1] + u' ' + m_content.data.right[right - 1];
        if (answers.item(i) != text)
            return "answer " + std::to_string(i) + " reads " + shown(answers.item(i)) +
                   "; expected " + shown(text);
    }
    // Unlike the phrase lists, the answer selection is compared by row index.
    if (answers.selected() != m_answerSelected)
        return "answerList selection is " + std::to_string(answers.selected()) + "; expected " +
               std::to_string(m_answerSelected);
    for (const auto& [numbers, name] :
         {std::pair<const ItemList*, const char*>{&w.answerLeftNumbers, "answerLeftNumbers"},
          {&w.answerRightNumbers, "answerRightNumbers"}}) {
        const int sel = numbers->selected();
        if (sel < -1 || sel >= numbers->count())
            return std::string(name) + " selection " + std::to_string(sel) + " is out of range";
    }
    return std::nullopt;
}

// Checks, for one side, that no phrase is lost or duplicated between the shown list and the
// answers. It also checks that the key number list still holds 1 to total in order, with nothing
// selected.
std::optional<std::string> SoakRun::checkCoverage(int side) const {
    const TestRun& w = win();
    const Side which = side == 0 ? Side::Left : Side::Right;
    const std::string map = side == 0 ? "leftShownNumbers" : "rightShownNumbers";
    const int total =
        static_cast<int>(side == 0 ? m_content.data.left.size() : m_content.data.right.size());
    // Counted by the first of its copies, a text is in its list or in an
    // answer as many times as it has copies.
    std::vector<int> seen(static_cast<std::size_t>(total) + 1, 0);
    std::vector<int> copies(static_cast<std::size_t>(total) + 1, 0);
    // Both vectors are indexed by phrase number, so slot 0 stays unused. If phrases 2 and 5 share
    // a text and firstOf maps both to 2, then copies[2] is 2, and that text must be seen twice
    // across the list and the answers.
    for (int k = 1; k <= total; ++k)
        ++copies[static_cast<std::size_t>(firstOf(side, k))];
    for (const QString& n : w.shownNumbers(which).items())
        ++seen[static_cast<std::size_t>(firstOf(side, n.toInt()))];
    // Answers already hold first-of-copies numbers, so they are counted directly, without firstOf.
    for (const auto& answer : m_answers)
        ++seen[static_cast<std::size_t>(side == 0 ? answer.first : answer.second)];
    for (int k = 1; k <= total; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (seen[at] != copies[at])
            return std::string(side == 0 ? "left" : "right") + " phrase " + std::to_string(k) +
                   " is in its list or an answer " + std::to_string(seen[at]) + " times; it has " +
                   std::to_string(copies[at]) + " copies";
    }
    // The shown copies of a text hold distinct numbers.
    QSet<QString> shownNumbers;
    for (const QString& n : w.shownNumbers(which).items()) {
        if (shownNumbers.contains(n)) return map + " holds " + str(n) + " twice";
        shownNumbers.insert(n);
    }
    // The key lists and m are set once and never change.
    const ItemList& keys = w.keyNumbers(which);
    const std::string keyName = side == 0 ? "leftKeyNumbers" : "rightKeyNumbers";
    if (keys.count() != total || keys.selected() != -1) return keyName + " changed";
    for (int k = 0; k < total; ++k) {
        if (keys.item(k) != QString::number(k + 1))
            return keyName + " item " + std::to_string(k) + " is " + shown(keys.item(k));
    }
    return std::nullopt;
}

// m is the number of pairs that can be made, that is, the shorter side's length.
// correctCombinations must hold only m, written in decimal.
std::optional<std::string> SoakRun::checkControls() const {
    const TestRun& w = win();
    const int m =
        static_cast<int>(std::min(m_content.data.left.size(), m_content.data.right.size()));
    if (w.correctCombinations.toStringList() != QStringList{QString::number(m)})
        return "correctCombinations holds " + str(w.correctCombinations.toStringList().join(u',')) +
               "; expected " + std::to_string(m);

    // The first two buttons are enabled exactly while the test is not yet evaluated. The last two
    // follow the model's own flags.
    const std::array<bool, 4> enabled{!m_evaluated, !m_evaluated, m_evaluateEnabled,
                                      m_explainEnabled};
    for (std::size_t i = 0; i < 4; ++i) {
        const Button& button = w.button(everyMainButton[i]);
        if (button.isEnabled() != enabled[i])
            return "the button " + shown(button.caption()) + " is " +
                   (enabled[i] ? "disabled" : "enabled") + "; expected " +
                   (enabled[i] ? "enabled" : "disabled");
    }

    // Before any count has been written, the counter keeps its initial caption. After that it
    // shows the smaller of the two phrase list lengths until evaluation.
    QString counter = QStringLiteral("Оставащи:");
    if (m_evaluated) {
        int correct = 0;
        // Only right answers whose left number is at most m count. The percentage is rounded by
        // nearbyint: for example, 3 right of m = 8 gives 37.5, which rounds to 38.
        for (const Answer& answer : m_answers)
            correct += isRight(answer) && answer.first <= m;
        const double percent = std::nearbyint(correct * 100.0 / m);
        counter = QStringLiteral("Верни: ") + QString::number(static_cast<int>(percent)) + u'%';
    } else if (m_counterWritten) {
        counter = QStringLiteral("Остават: ") +
                  QString::number(std::min(w.leftList.list().count(), w.rightList.list().count()));
    }
    if (w.counterLabel.caption() != counter)
        return "counterLabel reads " + shown(w.counterLabel.caption()) + "; expected " +
               shown(counter);

    const TextBox& verdict = w.verdictBox;
    if (verdict.isVisible() != m_evaluated)
        return std::string("the verdict box is ") + (m_evaluated ? "hidden" : "visible");
    const int sel = w.answerList.list().selected();
    // With an answer selected, the verdict text and background must match whether that answer is
    // right.
    if (sel >= 0) {
        const bool right = isRight(m_answers[static_cast<std::size_t>(sel)]);
        const QString text = right ? QStringLiteral("ДА") : QStringLiteral("НЕ");
        if (verdict.text() != text ||
            verdict.background() != (right ? MainWindowColours::Right : MainWindowColours::Wrong))
            return "the verdict box reads " + shown(verdict.text()) + " on " +
                   std::to_string(verdict.background().value_or(-1)) + " for answer " +
                   std::to_string(sel) + "; expected " + str(text);
    } else if (!m_answerEverSelected) {
        if (!verdict.text().isEmpty() || verdict.background() != MainWindowColours::Right)
            return "the verdict box changed before any answer was selected";
    } else if (verdict.text() != QStringLiteral("ДА") && verdict.text() != QStringLiteral("НЕ")) {
        return "the verdict box reads " + shown(verdict.text());
    }

    if (w.instructionsBox.text() != m_explanation)
        return "instructionsBox reads " + shown(w.instructionsBox.text()) + "; expected " +
               shown(m_explanation);
    if (w.currentPhrase != m_currentPhrase)
        return "currentPhrase is " + std::to_string(w.currentPhrase) + "; expected " +
               std::to_string(m_currentPhrase);
    // lookOf() must equal the colours and fonts captured in m_look. Any change to the main
    // window's appearance fails the check.
    if (lookOf() != m_look) return "the main window's colours or fonts changed unexpectedly";
    return std::nullopt;
}

std::optional<std::string> SoakRun::checkPictures() const {
    const TestRun& w = win();
    const PictureContentData& pictures = m_content.pictures;
    // Index 0, indexes past the picture list, and a flag that is missing, non-numeric or zero all
    // give noPicture. For example, a flag of "0" leaves the panel empty.
    const auto boxOf = [&](int p) -> PictureRef {
        if (p < 1 || p >= pictures.pictures.size()) return pictures.noPicture;
        const std::optional<double> flag = strictNumber(pictures.flags.value(p));
        return flag && *flag != 0.0 ? pictures.pictures[p] : pictures.noPicture;
    };
    if (w.pictureBox.picture() != boxOf(m_shownPhrase))
        return "the picture panel does not show phrase " + std::to_string(m_shownPhrase) +
               "'s picture";
    const PictureWindowModel* g = w.pictures().window();
    const bool visible = g && g->isVisible();
    if (visible != m_pictureWindowShown)
        return std::string("the picture window is ") + (visible ? "shown" : "hidden") +
               "; expected " + (m_pictureWindowShown ? "shown" : "hidden");
    if (visible) {
        const auto p = static_cast<std::size_t>(m_currentPhrase);
        const PictureBox& display = g->displayBox;
        // The display must be exactly the picture's size, and the window must be 100 wider and 250
        // taller than the picture.
        if (display.picture() != pictures.pictures[p] ||
            display.rect().width != pictures.widths[p] ||
            display.rect().height != pictures.heights[p] ||
            g->outerWidth() != pictures.widths[p] + 100 ||
            g->outerHeight() != pictures.heights[p] + 250)
            return "the picture window does not show phrase " + std::to_string(p) + " at its size";
    }
    return std::nullopt;
}

// The record has a fixed length, and position 0 keeps the description. Positions 1 and 2 are
// checked only against m_record at the end.
std::optional<std::string> SoakRun::checkRecord() const {
    const QStringList record = win().appearanceRecord.toStringList();
    if (record.size() != AppearanceRecord::Size)
        return "the appearance record has " + std::to_string(record.size()) + " items";
    if (record[0] != m_description) return "the record's description changed";
    for (int i = 3; i < AppearanceRecord::Size; ++i) {
        bool ok = false;
        const long long v = record[i].toLongLong(&ok);
        // Positions 3, 7, 11 and so on allow up to 16777215; the others allow up to 255.
        // Round-tripping through QString::number rejects signs, leading zeros and spaces.
        const long long high = (i - 3) % 4 == 0 ? 16777215 : 255;
        if (!ok || QString::number(v) != record[i] || v < 0 || v > high)
            return "record position " + std::to_string(i) + " is " + shown(record[i]);
    }
    // Once the appearance has been loaded, each of the four colour positions must equal joinColour
    // of its three component positions.
    if (m_appearanceLoaded) {
        for (int k = 0; k < 4; ++k) {
            const Colour joined =
                joinColour(record[AppearanceRecord::componentPosition(k, 0)].toInt(),
                           record[AppearanceRecord::componentPosition(k, 1)].toInt(),
                           record[AppearanceRecord::componentPosition(k, 2)].toInt());
            if (record[AppearanceRecord::colourPosition(k)].toInt() != joined)
                return "record colour " + std::to_string(k) + " " +
                       str(record[AppearanceRecord::colourPosition(k)]) +
                       " is not the join of its components";
        }
    }
    for (int i = 0; i < AppearanceRecord::Size; ++i) {
        if (record[i] != m_record[i])
            return "record position " + std::to_string(i) + " is " + shown(record[i]) +
                   "; expected " + shown(m_record[i]);
    }
    return std::nullopt;
}

std::optional<std::string> SoakRun::checkAppearanceWindow() const {
    const TestRun& w = win();
    const AppearanceWindowModel* c = w.appearanceWindow();
    if ((c != nullptr) != m_appearanceOpen)
        return std::string("the appearance window is ") + (c ? "open" : "closed");
    // The generation counts how many times the window has been created. A window rebuilt when the
    // model expected it to be kept, or kept when it should have been rebuilt, shows up here.
    if (w.appearanceGeneration() != m_appearanceGeneration)
        return "the appearance window was made " + std::to_string(w.appearanceGeneration()) +
               " times; expected " + std::to_string(m_appearanceGeneration);
    if (!c) return std::nullopt;
    if (c->currentTarget != m_target)
        return "the appearance window edits target " + std::to_string(c->currentTarget) +
               "; expected " + std::to_string(m_target);
    // The three sliders must sit on the recorded components of the target being edited. The check
    // compares their decimal text with the record's strings.
    for (int v = 0; v < 3; ++v) {
        if (QString::number(c->sliders[static_cast<std::size_t>(v)].value()) !=
            m_record[AppearanceRecord::componentPosition(m_target, v)])
            return "sliders[" + std::to_string(v) + "] is not at the record's component";
    }
    for (const ListBox* l : {&c->fontNameList, &c->fontSizeList}) {
        if (l->list().selected() < -1 || l->list().selected() >= l->list().count())
            return "a font list's selection is out of range";
    }
    return std::nullopt;
}

} // namespace soak
