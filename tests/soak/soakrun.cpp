// The reference model: what the window must hold after each action.
#include "soakrun.h"

#include "soakrun_helpers.h"

#include "appearance/appearancerecord.h"

#include "core/values.h"

#include <cmath>

namespace soak {

using namespace detail;

// Mirrors the window's start-up state. Each side's text-to-number map is filled from the last
// phrase back, so a repeated text ends up mapped to its lowest number; e.g. right phrases 2, 5 and
// 9 that read alike all map to 2.
SoakRun::SoakRun(const SoakContent& content)
    : m_content(content),
      m_window(std::make_unique<fixtures::TestWindow>(content.data, content.pictures)) {
    for (int side = 0; side < 2; ++side) {
        const QStringList& phrases = side == 0 ? content.data.left : content.data.right;
        for (int i = phrases.size() - 1; i >= 0; --i)
            m_numberOf[static_cast<std::size_t>(side)].insert(phrases[i], i + 1);
        // Start-up selects the alphabetically first phrase of each side.
        const auto first =
            std::min_element(phrases.begin(), phrases.end(),
                             [](const QString& a, const QString& b) { return !inOrder(b, a); });
        if (first != phrases.end()) m_phraseSelected[static_cast<std::size_t>(side)] = *first;
    }
    // Only the left side's starting choice moves the focus and the picture.
    if (m_phraseSelected[0]) focus(m_numberOf[0].value(*m_phraseSelected[0]));
    m_explanation = content.data.instructions;
    // True only when 0 answers reach three times the unanswered right phrases, which happens only
    // with an empty right list.
    m_evaluateEnabled = 0 >= 3 * rightLeft();
    // Field 0 of the record as read at start-up becomes the description.
    m_record = win().appearanceRecord.toStringList();
    m_description = m_record.value(0);
    m_look = lookOf();
}

// Right phrases still unanswered, e.g. 11 right and 4 answers gives 7.
int SoakRun::rightLeft() const {
    return static_cast<int>(m_content.data.right.size() - m_answers.size());
}

// Forwards to the const overload and drops const from its result; the object itself is non-const
// here.
ItemList* SoakRun::list(List which) {
    return const_cast<ItemList*>(std::as_const(*this).list(which));
}

const ItemList* SoakRun::list(List which) const {
    const TestRun& w = win();
    switch (which) {
    case List::Left:
        return &w.leftList.list();
    case List::Right:
        return &w.rightList.list();
    case List::Answers:
        return &w.answerList.list();
    case List::Sizes:
    case List::Fonts: {
        // The size and font lists exist only while the appearance window does; otherwise callers
        // get null.
        const AppearanceWindowModel* c = w.appearanceWindow();
        if (!c) return nullptr;
        return &(which == List::Sizes ? c->fontSizeList : c->fontNameList).list();
    }
    }
    return nullptr;
}

// Reads only the window, not the model, so step skips any generated or replayed action the pupil
// could not do at this moment.
bool SoakRun::applicable(const Action& a) const {
    const TestRun& w = win();
    const AppearanceWindowModel* c = w.appearanceWindow();
    switch (a.kind) {
    case Kind::Click: {
        const ItemList* l = list(a.list);
        return l && a.index >= 0 && a.index < l->count();
    }
    case Kind::Key: {
        const ItemList* l = list(a.list);
        // Any key is allowed on a non-empty list, even one that would not move the selection.
        return l && l->count() > 0;
    }
    case Kind::Press:
        // Four buttons, 0..3. Attempt takes only the disabled ones, so Press and Attempt never
        // both apply to one index.
        return a.index >= 0 && a.index < 4 && w.button(buttonAt(a.index)).isEnabled();
    case Kind::PanelClick:
    case Kind::Color:
        return true;
    case Kind::ClosePictures: {
        const PictureWindowModel* g = w.pictures().window();
        return g && g->isVisible();
    }
    case Kind::Slider:
        return c && a.index >= 0 && a.index < 3;
    case Kind::Option:
        return c && a.index >= 0 && a.index < 4 &&
               c->targetOptions[static_cast<std::size_t>(a.index)].isVisible();
    case Kind::Save:
    case Kind::Cancel:
    case Kind::CloseAppearance:
        return c != nullptr;
    case Kind::Attempt:
        return a.index >= 0 && a.index < 4 && !w.button(buttonAt(a.index)).isEnabled();
    }
    return false;
}

// Applicability is judged before the action changes anything, and check runs only after apply has
// updated both the window and the model.
SoakRun::Result SoakRun::step(const Action& action) {
    if (!applicable(action)) return {Outcome::Skipped, {}};
    apply(action);
    if (auto failure = check()) return {Outcome::Failed, *failure};
    return {};
}

void SoakRun::focus(int phrase) {
    m_currentPhrase = phrase;
    showPicture(phrase);
}

// In the model, showing a phrase's picture also closes the picture window; a new panel click is
// needed to open it again.
void SoakRun::showPicture(int phrase) {
    m_shownPhrase = phrase;
    m_pictureWindowShown = false;
}

// Records what selecting a row does. Side effects follow only when raised says the selection
// changed; the right list just remembers its text.
void SoakRun::selected(List which, int row, const QString& text, bool raised) {
    switch (which) {
    case List::Left:
        m_phraseSelected[0] = text;
        if (raised) focus(m_numberOf[0].value(text));
        break;
    case List::Right:
        m_phraseSelected[1] = text;
        break;
    case List::Answers:
        m_answerSelected = row;
        if (raised) {
            // Focus moves to the answer's left phrase, and the explanation box is emptied.
            focus(m_answers[static_cast<std::size_t>(row)].first);
            m_explanation.clear();
            m_answerEverSelected = true;
        }
        break;
    case List::Sizes:
        if (raised) {
            // The chosen size is stored as the fonts fixture realises it for the current font
            // (field 1), rounded to a whole number into field 2.
            const double realised = m_window->fonts.realisedSize(m_record[1], numericParse(text));
            m_record[2] = QString::number(static_cast<long long>(std::nearbyint(realised)));
        }
        break;
    case List::Fonts:
        if (raised) m_record[1] = text;
        break;
    }
}

int SoakRun::firstOf(int side, int n) const {
    const QStringList& phrases = side == 0 ? m_content.data.left : m_content.data.right;
    // Falls back to n itself when phrase n's text has no number in the map.
    return m_numberOf[static_cast<std::size_t>(side)].value(phrases.value(n - 1), n);
}

// Right when the chosen answer reads as the one that belongs to the left
// phrase, whichever copy of it was chosen.
bool SoakRun::isRight(const Answer& answer) const {
    // The proper answer to left phrase n is right phrase n. E.g. with right phrases 2 and 5 alike,
    // answer (2, 5) is right; a left number past the right list is never right.
    const auto [left, right] = answer;
    const QStringList& answers = m_content.data.right;
    return left <= answers.size() && answers[left - 1] == answers[right - 1];
}

bool SoakRun::enterPair() {
    // Without a choice on both sides, the model is left unchanged.
    if (!m_phraseSelected[0] || !m_phraseSelected[1]) return false;
    // Both phrases are stored by the lowest number for their text; both choices clear, and the
    // counter counts as written.
    m_answers.emplace_back(m_numberOf[0].value(*m_phraseSelected[0]),
                           m_numberOf[1].value(*m_phraseSelected[1]));
    m_phraseSelected = {};
    m_counterWritten = true;
    ++m_coverage.pairs;
    return true;
}

QString SoakRun::explanation(int phrase) const {
    const TestContentData& d = m_content.data;
    // A line break, then phrase n of both sides in quotes, then each line of a shown explanation
    // on its own line; a number past a list gives a default QString there.
    QString text = QStringLiteral("\r\n\"") + d.left.value(phrase - 1) +
                   QStringLiteral("\" е във връзка с \"") + d.right.value(phrase - 1) + u'"';
    // The lower bound keeps value() away from index -1; explanations past the list count as not
    // shown.
    if (phrase >= 1 && d.explanations.value(phrase - 1).shown) {
        for (const QString& line : d.explanations.value(phrase - 1).lines)
            text += QStringLiteral("\r\n") + line;
    }
    return text;
}

void SoakRun::loadAppearance() {
    // The record's font and size pick their list entries, which write them
    // back (the size as realised and rounded); every colour is split.
    const QStringList fonts = m_window->fonts.screenFonts();
    // A font the screen does not offer leaves field 1 as it was read.
    if (fonts.contains(m_record[1])) selected(List::Fonts, 0, m_record[1], true);
    const int size = m_record[2].toInt();
    // Only a size written exactly as a whole number from 8 to 14 picks an entry, e.g. "12" does
    // but "012" and "15" do not.
    if (size >= 8 && size <= 14 && QString::number(size) == m_record[2])
        selected(List::Sizes, 0, m_record[2], true);
    for (int k = 0; k < 4; ++k) {
        // Each of the four colours is split into red, green and blue in their own fields.
        const Rgb rgb = splitColour(m_record[AppearanceRecord::colourPosition(k)].toInt());
        m_record[AppearanceRecord::componentPosition(k, 0)] = QString::number(rgb.red);
        m_record[AppearanceRecord::componentPosition(k, 1)] = QString::number(rgb.green);
        m_record[AppearanceRecord::componentPosition(k, 2)] = QString::number(rgb.blue);
    }
    m_appearanceLoaded = true;
    ++m_coverage.appearanceLoads;
    m_appearanceOpen = true;
    // Each load counts as a new opening; the target goes back to option 0.
    ++m_appearanceGeneration;
    m_target = 0;
}

SoakRun::Look SoakRun::lookOf() const {
    const TestRun& w = win();
    // Follows the order of Look; Save relies on index 0 being the form and index 5 the counter
    // label.
    const std::array<const Control*, 6> controls{
        &w, &w.leftList, &w.rightList, &w.answerList, &w.instructionsBox, &w.counterLabel};
    Look look;
    for (std::size_t i = 0; i < controls.size(); ++i)
        look[i] = {controls[i]->background(), controls[i]->foreground(), controls[i]->font()};
    return look;
}

void SoakRun::perform(const Action& a) {
    // With a performer set, the action goes only through it, and apply updates the model just the
    // same.
    if (m_performer) {
        m_performer(a);
        return;
    }
    TestRun& w = window();
    switch (a.kind) {
    case Kind::Click:
        list(a.list)->click(a.index);
        break;
    case Kind::Key: {
        ItemList& l = *list(a.list);
        l.setSelected(keyTarget(a.key, a.value, l.selected(), l.count()));
        break;
    }
    case Kind::Press:
        w.pressButton(buttonAt(a.index));
        break;
    case Kind::PanelClick:
        w.openPicture();
        break;
    case Kind::ClosePictures:
        w.pictures().windowClosed();
        break;
    case Kind::Color:
        w.openAppearanceWindow();
        break;
    case Kind::Slider: {
        AppearanceWindowModel& c = *w.appearanceWindow();
        c.sliders[static_cast<std::size_t>(a.index)].setValue(a.value);
        c.mixComponent(a.index);
        break;
    }
    case Kind::Option:
        w.appearanceWindow()->chooseTarget(a.index);
        break;
    case Kind::Save:
        w.appearanceWindow()->applyAppearance();
        break;
    case Kind::Cancel:
    case Kind::CloseAppearance:
        // The close button does what "Отказ" does.
        w.appearanceWindow()->cancelAppearance();
        break;
    case Kind::Attempt:
        // A disabled button never reaches its handler.
        break;
    }
}

void SoakRun::apply(const Action& a) {
    switch (a.kind) {
    case Kind::Click: {
        // The row text is read before the click, so the model uses the row that was clicked.
        const QString text = list(a.list)->item(a.index);
        perform(a);
        selected(a.list, a.index, text, true);
        break;
    }
    case Kind::Key: {
        const ItemList& l = *list(a.list);
        // The target is worked out before the key moves the selection. When the target equals the
        // current row, e.g. Up on row 0, the change is not raised.
        const int target = keyTarget(a.key, a.value, l.selected(), l.count());
        const bool changed = target != l.selected();
        const QString text = l.item(target);
        perform(a);
        selected(a.list, target, text, changed);
        break;
    }
    case Kind::Press: {
        // Every press first judges "Оцени" by the lists as they stand.
        m_evaluateEnabled = static_cast<int>(m_answers.size()) >= 3 * rightLeft();
        // Taken before the press, because the removal clears the answer selection.
        const int before = m_answerSelected;
        perform(a);
        switch (a.index) {
        case 0:
            enterPair();
            break;
        case 1:
            // After a removal the selection stays on the same row, or moves to the last row; e.g.
            // removing row 3 of rows 0..3 selects row 2, and removing row 1 selects the answer
            // that moves up into it.
            if (before >= 0) {
                m_answers.erase(m_answers.begin() + before);
                ++m_coverage.removals;
                m_counterWritten = true;
                m_answerSelected = -1;
                if (!m_answers.empty()) {
                    const int next = std::min(before, static_cast<int>(m_answers.size()) - 1);
                    selected(List::Answers, next, {}, true);
                }
            }
            break;
        case 2:
            // Needs at least one answer. It then selects the first answer, enables explaining and
            // disables evaluating.
            if (!m_answers.empty()) {
                m_evaluated = true;
                ++m_coverage.evaluations;
                selected(List::Answers, 0, {}, true);
                m_explainEnabled = true;
                m_evaluateEnabled = false;
            }
            break;
        case 3:
            // Before evaluation, explaining also enters the chosen pair and explains its left
            // phrase; after evaluation it explains the selected answer's left phrase.
            if (!m_evaluated) {
                if (m_phraseSelected[0] && m_phraseSelected[1]) {
                    const int p = m_numberOf[0].value(*m_phraseSelected[0]);
                    enterPair();
                    m_explanation = explanation(p);
                    showPicture(p);
                    m_explainEnabled = false;
                    ++m_coverage.explanations;
                }
            } else if (m_answerSelected >= 0) {
                const int p = m_answers[static_cast<std::size_t>(m_answerSelected)].first;
                m_explanation = explanation(p);
                showPicture(p);
                m_evaluateEnabled = false;
                ++m_coverage.explanations;
            }
            break;
        }
        break;
    }
    case Kind::PanelClick:
        perform(a);
        // Opens only for a focused phrase inside the picture list whose flag parses as positive,
        // e.g. "1" but not "0" or "-1".
        if (m_currentPhrase >= 1 && m_currentPhrase < m_content.pictures.pictures.size() &&
            numericParse(m_content.pictures.flags.value(m_currentPhrase)) > 0) {
            m_pictureWindowShown = true;
            ++m_coverage.pictureWindows;
        }
        break;
    case Kind::ClosePictures:
        perform(a);
        m_pictureWindowShown = false;
        break;
    case Kind::Color:
        perform(a);
        // A second menu click while the window is open changes nothing in the model.
        if (!m_appearanceOpen) loadAppearance();
        break;
    case Kind::Slider:
        perform(a);
        // Writes the slider value into the target colour's component, then joins the three
        // components back into that colour's field.
        m_record[AppearanceRecord::componentPosition(m_target, a.index)] = QString::number(a.value);
        m_record[AppearanceRecord::colourPosition(m_target)] = QString::number(
            joinColour(m_record[AppearanceRecord::componentPosition(m_target, 0)].toInt(),
                       m_record[AppearanceRecord::componentPosition(m_target, 1)].toInt(),
                       m_record[AppearanceRecord::componentPosition(m_target, 2)].toInt()));
        break;
    case Kind::Option:
        perform(a);
        m_target = a.index;
        break;
    case Kind::Save: {
        perform(a);
        ++m_coverage.saves;
        // Colours 0..2 are form, background and text. Every control but the form takes the
        // background and text colours, and the lists and instructions box also take the record's
        // font.
        const Colour form = m_record[AppearanceRecord::colourPosition(0)].toInt();
        const Colour background = m_record[AppearanceRecord::colourPosition(1)].toInt();
        const Colour text = m_record[AppearanceRecord::colourPosition(2)].toInt();
        m_look[0].background = form;
        for (std::size_t i = 1; i < m_look.size(); ++i) {
            m_look[i].background = background;
            m_look[i].foreground = text;
            // The counter label keeps its own font.
            if (i < 5) m_look[i].font = {m_record[1], m_record[2].toDouble()};
        }
        m_appearanceOpen = false;
        break;
    }
    case Kind::Cancel:
    case Kind::CloseAppearance:
        perform(a);
        m_appearanceOpen = false;
        break;
    case Kind::Attempt:
        // Still performed, so a performer can try the real disabled widget; the model expects
        // nothing to change.
        perform(a);
        break;
    }
}

} // namespace soak
