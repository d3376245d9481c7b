// What a teacher grades from: the record keeps every pair of the test and
// the rule its marks are given by, and reads back the same.
#include "fixtures/records.h"
#include "results/recordjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Gives the lowest percent for each of the marks 3, 4, 5 and 6. For example, 62.5% is the least
// that earns a 4. The result of withThresholds is dereferenced directly, so this set is expected
// to be accepted.
const MarkRule thresholds = *MarkRule::withThresholds({50, 62.5, 75, 88});

TEST(RecordPairsAndMarks, ReadBackTheSameAndAreLeftOutWhenThereIsNothingToSay) {
    // The two numbers are the combinations and the right answers: 4 combinations, 3 right, which
    // is 75%.
    AttemptRecord record = fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Ана"), 4, 3));
    record.markRule = thresholds;
    // This leaves 3 answers against 4 pairs. The count of pairs stays 4 even though one was never
    // answered.
    record.answers.removeLast(); // a pair not entered is still among the pairs
    record.combinations = 4;
    const QByteArray json = recordJson(record);
    const RecordReading reading = readRecord(json);
    ASSERT_TRUE(reading) << reading.error().text().toStdString();
    EXPECT_EQ(*reading, record);
    EXPECT_EQ(reading->pairs.size(), 4);
    // 75% meets the 75 threshold exactly, which gives a 5. Under the threshold rule the first
    // member of the mark is empty.
    EXPECT_EQ(reading->mark(), (Mark{std::nullopt, 5}));
    const QJsonObject marks = QJsonDocument::fromJson(json).object()["marks"].toObject();
    // The fractional threshold is written as a JSON number under the mark's own digit as key.
    EXPECT_EQ(marks["4"].toDouble(), 62.5);

    // As programs that kept neither wrote it: no pairs, the linear rule.
    const QByteArray plain = recordJson(fixtures::makeRecord(QStringLiteral("Ана"), 4, 3));
    // A record with no pairs and the linear rule writes neither key, just as older records looked.
    EXPECT_FALSE(plain.contains("\"pairs\""));
    EXPECT_FALSE(plain.contains("\"marks\""));
    const RecordReading old = readRecord(plain);
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->pairs.isEmpty());
    EXPECT_TRUE(old->markRule.isLinear());
    // The linear rule gives the same 5 for 3 of 4, and here the first member is 500.
    EXPECT_EQ(old->mark(), (Mark{500, 5}));
    // An unfinished attempt has no mark at all.
    EXPECT_FALSE(fixtures::leftUnfinished(*old).mark());
}

// The record of `pairs` and `marks` on an attempt of 2 pairs, 1 right.
QByteArray withFields(const QJsonValue& pairs, const QJsonValue& marks) {
    // The base is a 2-combination, 1-right record that already has its pairs. The case then
    // replaces or drops the two fields.
    QJsonObject root =
        QJsonDocument::fromJson(
            recordJson(fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Иван"), 2, 1))))
            .object();
    // An Undefined value removes the key; any other value replaces it. This lets a case leave out
    // either field or both.
    for (const auto& [key, value] : {std::pair{"pairs", pairs}, std::pair{"marks", marks}}) {
        if (value.isUndefined())
            root.remove(QLatin1String(key));
        else
            root.insert(QLatin1String(key), value);
    }
    return QJsonDocument(root).toJson();
}

// Builds one pair object with the two keys the reader expects.
QJsonObject pair(const QString& left, const QString& belongs) {
    return {{QStringLiteral("left"), left}, {QStringLiteral("belongs"), belongs}};
}

TEST(RecordPairsAndMarks, WhatTheProgramCouldNotHaveWrittenIsRefused) {
    const QJsonObject first = pair(QStringLiteral("sententia 1"), QStringLiteral("значение 1"));
    const QJsonObject second = pair(QStringLiteral("sententia 2"), QStringLiteral("значение 2"));
    // These are the well-formed thresholds, given as whole numbers.
    const QJsonObject good{{"3", 50}, {"4", 63}, {"5", 75}, {"6", 88}};
    const struct {
        const char* name;
        QJsonValue pairs;
        QJsonValue marks;
        // The text the refusal must contain. The message for a too-long phrase shows that
        // maxPhrase is 1000: one more character is reported as 1001.
        const char* says; // nullptr: read
    } cases[] = {
        {"both well formed", QJsonArray{first, second}, good, nullptr},
        {"neither", QJsonValue::Undefined, QJsonValue::Undefined, nullptr},
        {"pairs not a list", first, QJsonValue::Undefined, "полето „pairs“ трябва да е списък"},
        {"a pair not an object", QJsonArray{first, 2}, QJsonValue::Undefined,
         "двойка 2 в „pairs“ не е обект"},
        {"a pair without its partner", QJsonArray{first, QJsonObject{{"left", "sententia 2"}}},
         QJsonValue::Undefined, "липсва полето „pairs[1].belongs“"},
        {"a phrase too long", QJsonArray{first, pair(QString(maxPhrase + 1, u'x'), {})},
         QJsonValue::Undefined, "„pairs[1].left“ е дълго 1001 знака"},
        {"fewer pairs than combinations", QJsonArray{first}, QJsonValue::Undefined,
         "„pairs“ има 1 двойки, а верните комбинации са 2"},
        {"an answer outside the pairs",
         QJsonArray{first, pair(QStringLiteral("sententia 2"), QStringLiteral("друго"))},
         QJsonValue::Undefined, "отговор 2 в „answers“ свързва фрази, които не са двойка"},
        {"marks not an object", QJsonValue::Undefined, QJsonArray{50, 63, 75, 88},
         "полето „marks“ трябва да е обект"},
        {"a mark missing", QJsonValue::Undefined, QJsonObject{{"3", 50}, {"4", 63}, {"5", 75}},
         "„marks“ трябва да дава най-ниския процент за всяка от оценките 3, 4, 5 и 6"},
        {"a mark as text", QJsonValue::Undefined,
         QJsonObject{{"3", 50}, {"4", "63"}, {"5", 75}, {"6", 88}}, "„marks“ трябва да дава"},
        {"marks falling", QJsonValue::Undefined,
         QJsonObject{{"3", 50}, {"4", 40}, {"5", 75}, {"6", 88}}, "растящи от 0 до 100"},
        {"past a hundred", QJsonValue::Undefined,
         QJsonObject{{"3", 50}, {"4", 63}, {"5", 75}, {"6", 101}}, "растящи от 0 до 100"},
        {"a key too many", QJsonValue::Undefined,
         QJsonObject{{"2", 0}, {"3", 50}, {"4", 63}, {"5", 75}, {"6", 88}},
         "„marks“ трябва да дава"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second half of the fixture's record is not valid against a single pair, so that case
        // gives one pair against 2 combinations and is refused.
        const RecordReading reading = readRecord(withFields(c.pairs, c.marks));
        if (c.says == nullptr) {
            EXPECT_TRUE(reading) << reading.error().text().toStdString();
            continue;
        }
        ASSERT_FALSE(reading);
        // Only a fragment is matched, so the rest of the message may change without breaking the
        // case.
        EXPECT_TRUE(reading.error().text().contains(QString::fromUtf8(c.says)))
            << reading.error().text().toStdString();
    }
}

} // namespace
