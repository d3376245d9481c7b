#include "appcore/testcontent.h"

#include "core/values.h"

#include <algorithm>

namespace {

const QString flagsLabel = QStringLiteral("Ima li obqsneniq");

// The test run keeps multi-line texts with CR LF line ends; files keep LF.
QString withCrLf(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\n', QStringLiteral("\r\n"));
    return result;
}

QString withLf(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

Phrase phrase(const QString& text) {
    return Phrase{text, {}};
}

} // namespace

TestContentData toContentData(const TestFile& test, const QString& fallbackTitle) {
    TestContentData data;
    const qsizetype pairs = test.pairs.size();
    data.left.reserve(pairs + test.unpairedLeft.size());
    data.right.reserve(pairs + test.unpairedRight.size());
    data.flags.reserve(pairs + 1);
    data.lines.resize(pairs + 1);
    data.flags.append(flagsLabel);
    for (qsizetype k = 0; k < pairs; ++k) {
        const TestPair& pair = test.pairs[k];
        data.left.append(pair.left.text);
        data.right.append(pair.right.text);
        data.flags.append(pair.explanation.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        data.lines[k + 1] = pair.explanation;
    }
    for (const Phrase& left : test.unpairedLeft)
        data.left.append(left.text);
    for (const Phrase& right : test.unpairedRight)
        data.right.append(right.text);

    data.layout.append(test.title.isEmpty() ? fallbackTitle : test.title);
    for (const int number : test.layout)
        data.layout.append(decimalText(number));

    data.instructions = test.instructions.isEmpty() ? builtinContentData().instructions
                                                    : withCrLf(test.instructions);
    return data;
}

TestFile toTestFile(const TestContentData& data) {
    TestFile test;
    test.title = data.layout.value(0);
    test.instructions = withLf(data.instructions);
    for (qsizetype i = 1; i < std::min<qsizetype>(data.layout.size(), 6); ++i)
        test.layout.append(static_cast<int>(numericParse(data.layout[i])));
    if (test.layout.size() != 5) test.layout.clear();

    const qsizetype m = std::min(data.left.size(), data.right.size());
    for (qsizetype k = 0; k < m; ++k) {
        TestPair pair{phrase(data.left[k]), phrase(data.right[k]), {}, {}};
        // Lines whose flag is not set are never shown, so they are not part
        // of the test.
        if (numericParse(data.flags.value(k + 1)) > 0) pair.explanation = data.lines.value(k + 1);
        test.pairs.append(pair);
    }
    for (qsizetype k = m; k < data.left.size(); ++k)
        test.unpairedLeft.append(phrase(data.left[k]));
    for (qsizetype k = m; k < data.right.size(); ++k)
        test.unpairedRight.append(phrase(data.right[k]));
    return test;
}
