#include "report/reportbudget.h"

#include <QHash>

#include <vector>

namespace {

// Bytes, estimated from the page and tables this program makes and checked
// against the peaks of reports measured: an entry with its line among the
// files left out, a record's row in the pupils' table and the table of
// results, an answer held and its row in the table of answers (without its
// texts), an explanation held, and a row of a pairs chart.
constexpr qint64 perEntry = 512;
constexpr qint64 perRecord = 2048;
constexpr qint64 perAnswer = 320;
constexpr qint64 perExplanation = 96;
constexpr qint64 perPairRow = 1536;
// A text is held in UTF-16 and written out in UTF-8, at most three bytes a
// unit.
constexpr qint64 perTextUnit = 2 + 3;

} // namespace

qint64 leastWeight(const RecordFile& file, qint64 bytesRead) {
    qint64 weight = bytesRead + perEntry + perTextUnit * (file.name.size() + file.problem.size());
    if (!file.record) return weight;
    const AttemptRecord& r = *file.record;
    qint64 units = r.testTitle.size() + r.testHash.size() + r.pupil.size() + r.login.size() +
                   r.computer.size() + r.result.size();
    for (const AnswerRecord& a : r.answers)
        units += a.left.size() + a.chosen.size() + a.belongs.size();
    for (const ExplanationRecord& e : r.explanations)
        units += e.left.size();
    for (const PairRecord& p : r.pairs)
        units += p.left.size() + p.belongs.size();
    // Each row of the answers' table repeats the title and the name.
    const qint64 repeated = perTextUnit * (r.testTitle.size() + r.pupil.size());
    return weight + perRecord + perTextUnit * units + r.answers.size() * (perAnswer + repeated) +
           r.explanations.size() * perExplanation;
}

bool ReportBudget::take(const RecordFile& file, qint64 bytesRead) {
    if (m_spent) return false;
    qint64 weight = leastWeight(file, bytesRead);
    std::vector<std::size_t> rows;
    // Only finished attempts make the pairs charts.
    if (file.record && file.record->finished) {
        const AttemptRecord& r = *file.record;
        const std::size_t test = qHash(r.testTitle, qHash(r.testHash));
        for (const AnswerRecord& a : r.answers) {
            const std::size_t key = qHash(a.left, test);
            if (m_pairs.contains(key)) continue;
            rows.push_back(key);
            weight += perPairRow + 2 * perTextUnit * a.left.size();
        }
    }
    if (m_used + weight > m_limit) {
        m_spent = true;
        return false;
    }
    m_used += weight;
    for (const std::size_t key : rows)
        m_pairs.insert(key);
    return true;
}
