#include "testrun/testrun.h"

#include "core/values.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

using NumberPair = std::pair<QString, QString>;

} // namespace

void TestRun::evaluateTest() {
    const ItemList& answers = answerList.list();
    const int m = parseInt16(correctCombinations.item(0));

    // Every (answer, key row) match counts, as comparing each answer with
    // each row would; counting the rows once makes that linear. Copies of
    // one answer stand for it by the first copy's number.
    QHash<NumberPair, int> keyRows;
    keyRows.reserve(std::max(m, 0));
    for (int r = 1; r <= m; ++r)
        ++keyRows[NumberPair(leftKeyNumbers.item(r - 1), keyOfRight(rightKeyNumbers.item(r - 1)))];
    long long matches = 0;
    for (int i = 0; i < answers.count(); ++i)
        matches += keyRows.value(
            NumberPair(answerLeftNumbers.item(i), keyOfRight(answerRightNumbers.item(i))), 0);
    correctCount = static_cast<std::int16_t>(std::min<long long>(matches, 32767));

    const std::int32_t product = std::int32_t{correctCount} * 100;
    const std::int16_t percent = m > 0 ? roundToInt16(static_cast<double>(product) / m) : 0;

    recordButton.setEnabled(false);
    removeButton.setEnabled(false);
    m_evaluated = true;
    m_percent = percent;
    m_resultText = QStringLiteral("Верни: ") + decimalText(percent) + u'%';
    counterLabel.setCaption(m_resultText);

    if (!answers.isEmpty()) answerList.list().setSelected(0);
    // Also when the first answer was selected already and nothing was raised.
    followSelection(ShownList::Answers);
    verdictBox.setVisible(true);
}

RunOutcome TestRun::outcome() const {
    RunOutcome outcome;
    outcome.combinations = std::max(0, static_cast<int>(parseInt16(correctCombinations.item(0))));
    if (m_evaluated) {
        outcome.evaluated = true;
        outcome.resultText = m_resultText;
        outcome.rightCount = correctCount;
        outcome.percent = m_percent;
    }
    const int count = answerList.list().count();
    outcome.answers.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int left = parseInt16(answerLeftNumbers.item(i));
        outcome.answers.append(
            {m_content.leftPhrases().item(left - 1),
             m_content.rightPhrases().item(parseInt16(answerRightNumbers.item(i)) - 1),
             m_content.rightPhrases().item(left - 1), isRightAnswer(i)});
    }
    return outcome;
}
