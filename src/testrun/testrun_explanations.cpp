#include "testrun/testrun.h"

#include "core/values.h"

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

void TestRun::writeExplanation(int p) {
    const QString crlf = QStringLiteral("\r\n");
    QString text = crlf + quoted(m_content.leftPhrases().item(p - 1)) +
                   QStringLiteral(" е във връзка с ") +
                   quoted(m_content.rightPhrases().item(p - 1));
    if (const PhraseExplanation& explanation = m_content.explanation(p); explanation.shown) {
        for (const QString& line : explanation.lines)
            text += crlf + line;
    }
    instructionsBox.setText(text);
    showPictures(p);
    if (m_listener) m_listener->explained(m_content.leftPhrases().item(p - 1));
}

void TestRun::explainAnswer() {
    const int sel = answerList.list().selected();
    if (sel < 0 || sel >= answerList.list().count()) return;
    answerLeftNumbers.setSelected(sel);
    writeExplanation(parseInt16(answerLeftNumbers.item(sel)));
}

void TestRun::explainPhrase() {
    const int sel = leftList.list().selected();
    if (sel == -1) return;
    instructionsBox.setText(QString());
    // Looked up before recordPair takes the item out of the list.
    const int position = m_content.firstPositionOf(Side::Left, leftList.list().item(sel));
    recordPair();
    // A shown phrase that is not in the content has nothing to explain; the
    // pair still goes in, as the pupil chose it.
    if (position != -1) writeExplanation(position + 1);
}
