#include "testrun/ziven.h"

#include "core/values.h"

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

void Ziven::Write_Explanation(int p) {
    const QString crlf = QStringLiteral("\r\n");
    QString text = crlf + quoted(m_content.leftPhrases().item(p - 1)) +
                   QStringLiteral(" е във връзка с ") +
                   quoted(m_content.rightPhrases().item(p - 1));
    // A phrase without a list of extra lines reads an empty one, so a flag
    // set for it adds nothing.
    if (p >= 1 && numericParse(m_content.explanationFlags().item(p)) > 0) {
        for (const QString& line : m_content.explanationLines(p).items())
            text += crlf + line;
    }
    Prowerka[0].setText(text);
    showPictures(p);
    if (m_listener) m_listener->explained(p);
}

void Ziven::Explain_Answer() {
    const int sel = Slowo[2].list().selected();
    if (sel < 0 || sel >= Slowo[2].list().count()) return;
    dum_N[NumberLists::AnswerLeft].setSelected(sel);
    Write_Explanation(parseInt16(dum_N[NumberLists::AnswerLeft].item(sel)));
}

void Ziven::Explain_Phrase() {
    const int sel = Slowo[0].list().selected();
    if (sel == -1) return;
    Prowerka[0].setText(QString());
    // Looked up before Record_Pair takes the item out of the list.
    const int position = m_content.firstPositionOf(Side::Left, Slowo[0].list().item(sel));
    Record_Pair();
    // A shown phrase that is not in the content has nothing to explain; the
    // pair still goes in, as the pupil chose it.
    if (position != -1) Write_Explanation(position + 1);
}
