// The record's JSON form: what is written reads back the same, and what
// cannot be a record is refused with what is wrong.
#include "fixtures/records.h"
#include "results/recordjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(RecordJson, AWrittenRecordReadsBackTheSame) {
    AttemptRecord unfinished = fixtures::leftUnfinished(
        fixtures::makeRecord(QStringLiteral("Мария \"Мими\" Петрова"), 3, 0));
    unfinished.answers[1].belongs.clear(); // a left phrase without a partner
    unfinished.explanations.clear();
    for (const AttemptRecord& record :
         {fixtures::makeRecord(QStringLiteral("Иван Иванов")), unfinished}) {
        const QByteArray json = recordJson(record);
        const RecordReading reading = readRecord(json);
        ASSERT_TRUE(reading.record) << reading.problem.toStdString();
        EXPECT_EQ(*reading.record, record);
        EXPECT_TRUE(reading.problem.isEmpty());
    }
    const QJsonObject root =
        QJsonDocument::fromJson(recordJson(fixtures::makeRecord(QStringLiteral("Иван")))).object();
    EXPECT_EQ(root.value(QLatin1String("version")).toInt(), recordFormatVersion);
    EXPECT_EQ(root.value(QLatin1String("durationSeconds")).toInt(), 255);
    EXPECT_EQ(root.value(QLatin1String("result")).toString(), QStringLiteral("Верни: 48%"));
    EXPECT_EQ(root.value(QLatin1String("started")).toString(),
              QStringLiteral("2025-03-14T09:30:00.000+02:00"));
}

// Replaces `key` of the record's top object with `value`, or removes it.
QByteArray edited(const char* key, const QJsonValue& value) {
    QJsonObject root =
        QJsonDocument::fromJson(recordJson(fixtures::makeRecord(QStringLiteral("Иван"), 2, 1)))
            .object();
    if (value.isUndefined())
        root.remove(QLatin1String(key));
    else
        root.insert(QLatin1String(key), value);
    return QJsonDocument(root).toJson();
}

TEST(RecordJson, WhatIsNotARecordIsRefusedWithWhatIsWrong) {
    const QByteArray whole = recordJson(fixtures::makeRecord(QStringLiteral("Иван"), 2, 1));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", {}, "не е цял JSON"},
        {"cut off while copied", whole.left(whole.size() / 2), "не е цял JSON"},
        {"an array", "[1, 2]", "JSON обект"},
        {"another JSON file", R"({"name": "x"})", "„format“"},
        {"a newer version", edited("version", 2), "по-нова версия"},
        {"version as text", edited("version", QStringLiteral("1")), "„version“"},
        {"no pupil", edited("pupil", QJsonValue::Undefined), "липсва полето „pupil“"},
        {"percent too high", edited("percent", 101),
         "„percent“ трябва да е цяло число от 0 до 100"},
        {"percent a fraction", edited("percent", 4.5), "„percent“"},
        {"more right than combinations", edited("rightCount", 3), "повече от верните"},
        {"a time that is not one", edited("started", QStringLiteral("вчера")), "„started“"},
        {"answers not a list", edited("answers", QStringLiteral("x")), "„answers“"},
        {"an answer not an object", edited("answers", QJsonArray{1}), "отговор 1"},
        {"an answer without its verdict",
         edited("answers", QJsonArray{QJsonObject{{QStringLiteral("left"), QStringLiteral("a")},
                                                  {QStringLiteral("chosen"), QStringLiteral("b")},
                                                  {QStringLiteral("belongs"), QStringLiteral("b")},
                                                  {QStringLiteral("entered"),
                                                   QStringLiteral("2025-03-14T09:30:00Z")}}}),
         "answers[0].right"},
        {"an empty name",
         edited("pupil", QJsonObject{{QStringLiteral("name"), QString()},
                                     {QStringLiteral("login"), QString()},
                                     {QStringLiteral("computer"), QString()}}),
         "pupil.name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordReading reading = readRecord(c.bytes);
        EXPECT_FALSE(reading.record);
        EXPECT_TRUE(reading.problem.contains(QString::fromUtf8(c.says)))
            << reading.problem.toStdString();
    }
}

TEST(PupilName, KeptTrimmedAndNeverEmpty) {
    struct Case {
        QString typed;
        std::optional<QString> kept;
    };
    const Case cases[] = {
        {QStringLiteral("Иван Петров"), QStringLiteral("Иван Петров")},
        {QStringLiteral("  Иван \t  Петров \n"), QStringLiteral("Иван Петров")},
        {QStringLiteral("Ив\u0007ан"), QStringLiteral("Иван")},
        {QString(), std::nullopt},
        {QStringLiteral("   \t"), std::nullopt},
        {QString(maxPupilName, u'я'), QString(maxPupilName, u'я')},
        {QString(maxPupilName + 1, u'я'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(acceptedPupilName(c.typed), c.kept);
    }
}

} // namespace
