#include "testrun/ziven.h"

#include "core/values.h"

#include <QSet>

#include <algorithm>

namespace {

QStringList countingUpTo(int count) {
    QStringList numbers;
    numbers.reserve(count);
    for (int n = 1; n <= count; ++n)
        numbers.append(decimalText(n));
    return numbers;
}

// The key-list number of a shown phrase. A shown text that is not in the
// content (the program never puts one there) gets "0", which names no phrase,
// so the map stays position for position with the shown list.
QString numberOf(const QString& text, const TestContent& content, Side side, const ItemList& keys) {
    const int position = content.firstPositionOf(side, text);
    return position < 0 ? QStringLiteral("0") : keys.item(position);
}

// The numbers of the shown phrases. A text that several phrases share (the
// same answer to several questions) gives each shown copy a number of its
// own that no answer holds, so that every phrase is still either shown or in
// exactly one answer; with distinct texts this is the first position's number.
QStringList numbersOf(const ItemList& shown, const TestContent& content, Side side,
                      const ItemList& keys, const ItemList& answered) {
    QStringList numbers;
    numbers.reserve(shown.count());
    QSet<QString> taken;
    bool answersTaken = false;
    for (const QString& text : shown.items()) {
        const int first = content.firstPositionOf(side, text);
        if (first < 0 || content.nextPositionOf(side, first) < 0) {
            numbers.append(numberOf(text, content, side, keys));
            continue;
        }
        if (!answersTaken) {
            for (const QString& number : answered.items())
                taken.insert(number);
            answersTaken = true;
        }
        QString number;
        for (int position = first; position >= 0;
             position = content.nextPositionOf(side, position)) {
            number = keys.item(position);
            if (!taken.contains(number)) break;
        }
        taken.insert(number);
        numbers.append(number);
    }
    return numbers;
}

} // namespace

void Ziven::Fill_Numbers() {
    const int leftCount = m_content.leftPhrases().count();
    const int rightCount = m_content.rightPhrases().count();
    dum_N[NumberLists::LeftKey].clear();
    dum_N[NumberLists::LeftKey].addMany(countingUpTo(leftCount));
    dum_N[NumberLists::RightKey].clear();
    dum_N[NumberLists::RightKey].addMany(countingUpTo(rightCount));
}

void Ziven::Fill_Relation_Lists() {
    // One sorted merge gives the order that adding them one by one would.
    Slowo[0].list().addMany(m_content.leftPhrases().toStringList());
    Slowo[1].list().addMany(m_content.rightPhrases().toStringList());
}

void Ziven::Map_Shown_Numbers() {
    dum_N[NumberLists::LeftShown].clear();
    dum_N[NumberLists::LeftShown].addMany(numbersOf(Slowo[0].list(), m_content, Side::Left,
                                                    dum_N[NumberLists::LeftKey],
                                                    dum_N[NumberLists::AnswerLeft]));
    dum_N[NumberLists::RightShown].clear();
    dum_N[NumberLists::RightShown].addMany(numbersOf(Slowo[1].list(), m_content, Side::Right,
                                                     dum_N[NumberLists::RightKey],
                                                     dum_N[NumberLists::AnswerRight]));
}

void Ziven::remapAfterReturn(int leftAt, const QString& leftNumber, int rightAt,
                             const QString& rightNumber) {
    // The maps were in step with the relation lists before the two phrases
    // came back at leftAt and rightAt, and every other text keeps its
    // number, so inserting the returned phrases' own numbers gives what a
    // rebuild from every text would, without looking up tens of thousands of
    // texts.
    const auto remap = [this](std::size_t list, int at, const QString& number) {
        QStringList numbers = dum_N[list].toStringList();
        if (at >= 0) numbers.insert(at, number);
        dum_N[list].clear();
        dum_N[list].addMany(numbers);
    };
    remap(NumberLists::LeftShown, leftAt, leftNumber);
    remap(NumberLists::RightShown, rightAt, rightNumber);
}

QString Ziven::keyOfRight(const QString& number) const {
    const ItemList& keys = dum_N[NumberLists::RightKey];
    const int n = parseInt16(number);
    if (n < 1 || n > keys.count() || keys.item(n - 1) != number) return number;
    const int first = m_content.firstPositionOf(Side::Right, m_content.rightPhrases().item(n - 1));
    return first < 0 ? number : keys.item(first);
}

void Ziven::Show_Remaining() {
    const int remaining = std::min(Slowo[0].list().count(), Slowo[1].list().count());
    Ndapis.setCaption(QStringLiteral("Остават: ") + decimalText(remaining));
}

void Ziven::Set_Evaluate_State() {
    // In plain int: three times a right list of more than 10922 phrases does
    // not fit 16 bits and would wrap to a negative bound.
    const int answers = Slowo[2].list().count();
    const int rightLeft = Slowo[1].list().count();
    Uprawl[Buttons::Evaluate].setEnabled(answers >= 3 * rightLeft);
}
