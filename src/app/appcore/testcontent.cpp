/*
 * Converts a test between the form a file holds and the form a test run shows, in both directions.
 * toContentData lays each side out as the pairs first and then the unpaired phrases, so index k
 * names pair k on both sides. Explanations follow the left side's indices. toTestFile undoes this:
 * the first min(left, right) entries become pairs and the rest become unpaired phrases, and an
 * explanation is kept only where its flag is set.
 */
#include "appcore/testcontent.h"

#include <algorithm>

namespace {

// Wraps plain text in a Phrase, leaving the second member empty.
Phrase phrase(const QString& text) {
    return Phrase{text, {}};
}

} // namespace

TestContentData toContentData(const TestFile& test, const QString& fallbackTitle) {
    TestContentData data;
    const qsizetype pairs = test.pairs.size();
    data.left.reserve(pairs + test.unpairedLeft.size());
    data.right.reserve(pairs + test.unpairedRight.size());
    data.explanations.reserve(pairs + test.unpairedLeft.size());
    for (const TestPair& pair : test.pairs) {
        data.left.append(pair.left.text);
        data.right.append(pair.right.text);
        // The flag is set exactly when there is explanation text, so an empty explanation is never
        // shown.
        data.explanations.append({!pair.explanation.isEmpty(), pair.explanation});
    }
    for (const UnpairedLeftPhrase& left : test.unpairedLeft) {
        data.left.append(left.text);
        data.explanations.append({!left.explanation.isEmpty(), left.explanation});
    }
    for (const Phrase& right : test.unpairedRight)
        data.right.append(right.text);

    data.title = test.title.isEmpty() ? fallbackTitle : test.title;
    // A layout needs all five numbers; with fewer, data.layout stays unset, and numbers past the
    // fifth are ignored.
    if (test.layout.size() >= 5) {
        data.layout = WindowLayout{test.layout[0], test.layout[1], test.layout[2], test.layout[3],
                                   test.layout[4]};
    }
    data.instructions =
        test.instructions.isEmpty() ? builtinContentData().instructions : test.instructions;
    return data;
}

TestFile toTestFile(const TestContentData& data) {
    TestFile test;
    test.title = data.title;
    test.instructions = data.instructions;
    if (const std::optional<WindowLayout>& layout = data.layout) {
        test.layout = {layout->windowWidth, layout->leftListLeft, layout->leftListWidth,
                       layout->rightListLeft, layout->rightListWidth};
    }

    // For example, 5 left and 3 right phrases give m = 3: pairs 0–2, left phrases 3 and 4
    // unpaired, and no unpaired right phrase.
    const qsizetype m = std::min(data.left.size(), data.right.size());
    for (qsizetype k = 0; k < m; ++k) {
        TestPair pair{phrase(data.left[k]), phrase(data.right[k]), {}, {}};
        // Lines whose flag is not set are never shown, so they are not part
        // of the test.
        if (const PhraseExplanation explanation = data.explanations.value(k); explanation.shown)
            pair.explanation = explanation.lines;
        test.pairs.append(pair);
    }
    for (qsizetype k = m; k < data.left.size(); ++k) {
        UnpairedLeftPhrase unpaired{phrase(data.left[k])};
        if (const PhraseExplanation explanation = data.explanations.value(k); explanation.shown)
            unpaired.explanation = explanation.lines;
        test.unpairedLeft.append(unpaired);
    }
    for (qsizetype k = m; k < data.right.size(); ++k)
        test.unpairedRight.append(phrase(data.right[k]));
    return test;
}
