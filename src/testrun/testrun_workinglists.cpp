#include "testrun/testrun.h"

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

void TestRun::fillKeyNumbers() {
    const int leftCount = m_content.leftPhrases().count();
    const int rightCount = m_content.rightPhrases().count();
    leftKeyNumbers.clear();
    leftKeyNumbers.addMany(countingUpTo(leftCount));
    rightKeyNumbers.clear();
    rightKeyNumbers.addMany(countingUpTo(rightCount));
}

void TestRun::fillPhraseLists() {
    // One sorted merge gives the order that adding them one by one would.
    leftList.list().addMany(m_content.leftPhrases().toStringList());
    rightList.list().addMany(m_content.rightPhrases().toStringList());
}

void TestRun::mapShownNumbers() {
    leftShownNumbers.clear();
    leftShownNumbers.addMany(
        numbersOf(leftList.list(), m_content, Side::Left, leftKeyNumbers, answerLeftNumbers));
    rightShownNumbers.clear();
    rightShownNumbers.addMany(
        numbersOf(rightList.list(), m_content, Side::Right, rightKeyNumbers, answerRightNumbers));
}

void TestRun::remapAfterReturn(int leftAt, const QString& leftNumber, int rightAt,
                               const QString& rightNumber) {
    // The maps were in step with the phrase lists before the two phrases
    // came back at leftAt and rightAt, and every other text keeps its
    // number, so inserting the returned phrases' own numbers gives what a
    // rebuild from every text would, without looking up tens of thousands of
    // texts.
    const auto remap = [](ItemList& map, int at, const QString& number) {
        QStringList numbers = map.toStringList();
        if (at >= 0) numbers.insert(at, number);
        map.clear();
        map.addMany(numbers);
    };
    remap(leftShownNumbers, leftAt, leftNumber);
    remap(rightShownNumbers, rightAt, rightNumber);
}

QString TestRun::keyOfRight(const QString& number) const {
    const ItemList& keys = rightKeyNumbers;
    const int n = parseInt16(number);
    if (n < 1 || n > keys.count() || keys.item(n - 1) != number) return number;
    const int first = m_content.firstPositionOf(Side::Right, m_content.rightPhrases().item(n - 1));
    return first < 0 ? number : keys.item(first);
}

void TestRun::showRemaining() {
    const int remaining = std::min(leftList.list().count(), rightList.list().count());
    counterLabel.setCaption(QStringLiteral("Остават: ") + decimalText(remaining));
}

void TestRun::updateEvaluateButton() {
    // In plain int: three times a right list of more than 10922 phrases does
    // not fit 16 bits and would wrap to a negative bound.
    const int answers = answerList.list().count();
    const int rightLeft = rightList.list().count();
    evaluateButton.setEnabled(answers >= 3 * rightLeft);
}
