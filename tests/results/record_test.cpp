// The record's JSON form: what is written reads back the same, and what
// cannot be a record is refused with what is wrong.
#include "fixtures/records.h"
#include "results/recordjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both a finished record and an unfinished one must round-trip. The unfinished one has quotes in
// the pupil's name, an answer with no partner and no explanations.
TEST(RecordJson, AWrittenRecordReadsBackTheSame) {
    AttemptRecord unfinished = fixtures::leftUnfinished(
        fixtures::makeRecord(QStringLiteral("Мария \"Мими\" Петрова"), 3, 0));
    // belongs is cleared on the second answer, so it has a left phrase but no partner.
    unfinished.answers[1].belongs.clear(); // a left phrase without a partner
    unfinished.explanations.clear();
    for (const AttemptRecord& record :
         {fixtures::makeRecord(QStringLiteral("Иван Иванов")), unfinished}) {
        const QByteArray json = recordJson(record);
        const RecordReading reading = readRecord(json);
        ASSERT_TRUE(reading.has_value()) << reading.error().text().toStdString();
        EXPECT_EQ(*reading, record);
    }
    const QJsonObject root =
        QJsonDocument::fromJson(recordJson(fixtures::makeRecord(QStringLiteral("Иван")))).object();
    // The fixed values below come from the fixture: its duration, its result text and its start
    // time with a +02:00 offset and milliseconds.
    EXPECT_EQ(root.value(QLatin1String("version")).toInt(), recordFormatVersion);
    EXPECT_EQ(root.value(QLatin1String("durationSeconds")).toInt(), 255);
    EXPECT_EQ(root.value(QLatin1String("result")).toString(), QStringLiteral("Верни: 48%"));
    EXPECT_EQ(root.value(QLatin1String("started")).toString(),
              QStringLiteral("2025-03-14T09:30:00.000+02:00"));
}

// Replaces `key` of the record's top object with `value`, or removes it.
QByteArray edited(const char* key, const QJsonValue& value) {
    // Every edit starts from the same 2-combination, 1-right record, so a case breaks only one
    // field.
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
    // whole is the valid record that the cut-off case halves.
    const QByteArray whole = recordJson(fixtures::makeRecord(QStringLiteral("Иван"), 2, 1));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    // Each case must be refused, and the error must contain the given fragment. Both the empty
    // input and the cut-off copy fail as incomplete JSON.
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
        ASSERT_FALSE(reading.has_value());
        EXPECT_TRUE(reading.error().text().contains(QString::fromUtf8(c.says)))
            << reading.error().text().toStdString();
    }
}

// What a record may hold: past each limit it is refused, naming the field
// and the limit; at the limit it reads.
TEST(RecordJson, ARecordPastALimitIsRefusedWithTheFieldAndTheLimit) {
    // One code point outside the basic plane takes two QChars. The case built from it shows that
    // limits count characters, not UTF-16 units: 1000 of them, 2000 units, still read, while 1001
    // basic-plane letters do not.
    const QString astral = QString::fromUcs4(U"\U0001F600");
    struct Case {
        const char* name;
        std::function<void(AttemptRecord&)> change;
        const char* says; // nothing: it reads
    };
    // The limits named are: name 100, login and computer 256, title 200, hash 128, each phrase
    // 1000, each list 32767 elements, result 32.
    const Case cases[] = {
        {"a name of a megabyte", [](AttemptRecord& r) { r.pupil = QString(1 << 20, u'N'); },
         "„pupil.name“ е дълго 1048576 знака, а най-много може да е 100"},
        {"a name a letter too long", [](AttemptRecord& r) { r.pupil = QString(101, u'я'); },
         "„pupil.name“ е дълго 101 знака"},
        {"a name of the longest", [](AttemptRecord& r) { r.pupil = QString(100, u'я'); }, nullptr},
        {"an escape in the name", [](AttemptRecord& r) { r.pupil = QStringLiteral("Ив\x1b[2Jан"); },
         "не е такова, каквото програмата приема: до 100 знака, без управляващи"},
        {"a login too long", [](AttemptRecord& r) { r.login = QString(257, u'l'); },
         "„pupil.login“ е дълго 257 знака, а най-много може да е 256"},
        {"a computer name too long", [](AttemptRecord& r) { r.computer = QString(257, u'c'); },
         "„pupil.computer“ е дълго 257"},
        {"a title too long", [](AttemptRecord& r) { r.testTitle = QString(201, u'Т'); },
         "„test.title“ е дълго 201 знака, а най-много може да е 200"},
        {"a hash too long", [](AttemptRecord& r) { r.testHash = QString(129, u'f'); },
         "„test.hash“ е дълго 129"},
        {"a phrase too long", [](AttemptRecord& r) { r.answers[3].left = QString(1001, u'ф'); },
         "„answers[3].left“ е дълго 1001 знака, а най-много може да е 1000"},
        {"a phrase of the longest, outside the basic plane",
         [&astral](AttemptRecord& r) { r.answers[3].left = astral.repeated(1000); }, nullptr},
        {"an explanation too long",
         [](AttemptRecord& r) { r.explanations[0].left = QString(1001, u'ф'); },
         "„explanations[0].left“ е дълго 1001"},
        {"more answers than a list holds",
         [](AttemptRecord& r) {
             // This builds 32768 unanswered answers against 32767 combinations. The expected
             // refusal names the list length, one past its 32767 limit.
             r = fixtures::leftUnfinished(fixtures::makeRecord(r.pupil, 32768, 0));
             r.combinations = 32767;
         },
         "„answers“ има 32768 елемента, а най-много може да има 32767"},
        {"more explanations than a list holds",
         [](AttemptRecord& r) {
             // The explanations list becomes 32768 copies of the first one, one past the limit.
             r.explanations = QList<ExplanationRecord>(32768, r.explanations[0]);
         },
         "„explanations“ има 32768 елемента"},
        {"a result longer than any", [](AttemptRecord& r) { r.result = QString(33, u'%'); },
         "„result“ е дълго 33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttemptRecord record = fixtures::makeRecord(QStringLiteral("Иван"));
        c.change(record);
        const RecordReading reading = readRecord(recordJson(record));
        // A case at a limit must not only read but also come back equal to the record that was
        // written.
        if (!c.says) {
            ASSERT_TRUE(reading.has_value()) << reading.error().text().toStdString();
            EXPECT_EQ(*reading, record);
            continue;
        }
        ASSERT_FALSE(reading.has_value());
        EXPECT_TRUE(reading.error().text().contains(QString::fromUtf8(c.says)))
            << reading.error().text().toStdString();
    }
}

// The report shows both a record's numbers and its answers: a record whose
// numbers and answers disagree is refused, saying how.
TEST(RecordJson, ARecordWhoseNumbersAndAnswersDisagreeIsRefused) {
    // The default fixture record has 25 combinations and 12 right answers, which is 48%. Answer 0
    // is a right one and answer 20 a wrong one; the messages number answers from 1.
    struct Case {
        const char* name;
        std::function<void(AttemptRecord&)> change;
        const char* says; // nothing: it reads
    };
    const Case cases[] = {
        {"claims a full result with no right answer",
         [](AttemptRecord& r) {
             // 0 right of 25 is 0%, so the result text must read 0% and not the claimed 100%.
             r = fixtures::makeRecord(r.pupil, 25, 0);
             r.result = QStringLiteral("Верни: 100%");
         },
         "„result“ е „Верни: 100%“, а за 0% програмата пише „Верни: 0%“"},
        {"a percent of other numbers", [](AttemptRecord& r) { r.percent = 50; },
         "„percent“ е 50, а 12 верни от 25 комбинации са 48%"},
        {"an exact half rounds to the even neighbour",
         [](AttemptRecord& r) { r = fixtures::makeRecord(r.pupil, 8, 1); }, nullptr},
        {"an exact half rounded up",
         [](AttemptRecord& r) {
             // 1 of 8 is exactly 12.5%. The reader rounds a half to the even neighbour, 12, so 13
             // is refused.
             r = fixtures::makeRecord(r.pupil, 8, 1);
             r.percent = 13;
             r.result = QStringLiteral("Верни: 13%");
         },
         "„percent“ е 13, а 1 верни от 8 комбинации са 12%"},
        {"more right than the answers say", [](AttemptRecord& r) { r.rightCount = 13; },
         "„rightCount“ е 13, а верните отговори в „answers“ са 12"},
        {"more right than combinations", [](AttemptRecord& r) { r.rightCount = 26; },
         "верните отговори (26) са повече от верните комбинации (25)"},
        {"more answers than combinations", [](AttemptRecord& r) { r.combinations = 24; },
         "отговорите в „answers“ (25) са повече от верните комбинации (24)"},
        {"a wrong partner marked right", [](AttemptRecord& r) { r.answers[20].right = true; },
         "отговор 21 в „answers“ е отбелязан като верен"},
        {"the partner marked wrong", [](AttemptRecord& r) { r.answers[0].right = false; },
         "отговор 1 в „answers“ е отбелязан като грешен"},
        {"a phrase without a partner marked right",
         [](AttemptRecord& r) {
             // With both partners cleared, answer 21 links to nothing, so it cannot be marked
             // right.
             r.answers[20].chosen.clear();
             r.answers[20].belongs.clear();
             r.answers[20].right = true;
         },
         "отговор 21 в „answers“ е отбелязан като верен"},
        {"an unfinished attempt with a result", [](AttemptRecord& r) { r.finished = false; },
         "незавършеният опит"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttemptRecord record = fixtures::makeRecord(QStringLiteral("Иван"));
        c.change(record);
        const RecordReading reading = readRecord(recordJson(record));
        if (!c.says) {
            EXPECT_TRUE(reading.has_value()) << reading.error().text().toStdString();
            continue;
        }
        ASSERT_FALSE(reading.has_value());
        EXPECT_TRUE(reading.error().text().contains(QString::fromUtf8(c.says)))
            << reading.error().text().toStdString();
    }
}

// A record written before attempts had an id reads with one made from its
// content: the same bytes, the same attempt.
TEST(RecordJson, AnAttemptIdIsKeptAndARecordWithoutOneGetsOneFromItsContent) {
    // A fresh record already has an attempt id. It is written as a UUID without braces.
    const AttemptRecord record = fixtures::makeRecord(QStringLiteral("Иван"));
    ASSERT_FALSE(record.attempt.isNull());
    EXPECT_EQ(QJsonDocument::fromJson(recordJson(record))
                  .object()
                  .value(QLatin1String("attempt"))
                  .toString(),
              record.attempt.toString(QUuid::WithoutBraces));

    AttemptRecord old = record;
    // A null id leaves the key out of the JSON, as in records from before ids existed.
    old.attempt = QUuid();
    const QByteArray oldBytes = recordJson(old);
    ASSERT_FALSE(oldBytes.contains("\"attempt\""));
    const RecordReading first = readRecord(oldBytes);
    // Reading the same bytes twice must give the same made-up id. Changing only the pupil must
    // give a different one.
    const RecordReading again = readRecord(oldBytes);
    AttemptRecord other = old;
    other.pupil = QStringLiteral("Мария");
    const RecordReading another = readRecord(recordJson(other));
    ASSERT_TRUE(first && again && another);
    EXPECT_FALSE(first->attempt.isNull());
    EXPECT_NE(first->attempt, record.attempt);
    EXPECT_EQ(first->attempt, again->attempt);
    EXPECT_NE(first->attempt, another->attempt);

    // Refused values are plain text, a number, the null UUID and the braced form that
    // QUuid::toString gives by default.
    for (const QJsonValue& bad : {QJsonValue(QStringLiteral("x")), QJsonValue(7),
                                  QJsonValue(QUuid().toString(QUuid::WithoutBraces)),
                                  QJsonValue(record.attempt.toString())}) {
        SCOPED_TRACE(bad.toVariant().toString().toStdString());
        const RecordReading reading = readRecord(edited("attempt", bad));
        ASSERT_FALSE(reading.has_value());
        EXPECT_TRUE(reading.error().text().contains(QStringLiteral("„attempt“ трябва да е UUID")))
            << reading.error().text().toStdString();
    }
}

// JSON that a strict parser refuses but Qt's JSON classes read (and so
// might a teacher's editor write): read as Qt reads it, or refused naming
// what is wrong; a key given twice counts with its last value.
TEST(RecordJson, JsonBeyondTheStrictFormReadsAsQtReadsIt) {
    const QByteArray whole = recordJson(fixtures::makeRecord(QStringLiteral("Иван"), 2, 1));
    // Each replacement first checks that the fragment occurs in the compact output. Without that
    // check, a change in how records are written would leave the case testing nothing.
    const auto replaced = [&whole](const char* from, const QByteArray& to) {
        EXPECT_TRUE(whole.contains(from)) << from;
        return QByteArray(whole).replace(from, to);
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        std::function<void(AttemptRecord&)> reads; // nothing: refused
        const char* says = nullptr;
    };
    // In the record being edited, percent is written as 50. A key given twice keeps its last
    // value. A raw tab inside a string is read as part of the login. A number of 31 digits does
    // not count as an integer.
    const Case cases[] = {
        {"a tab typed within a text", replaced("\"ucenik\"", "\"u\tcenik\""),
         [](AttemptRecord& r) { r.login = QStringLiteral("u\tcenik"); }},
        {"a key given twice, the last right",
         replaced("\"percent\":50", "\"percent\":7,\"percent\":50"), [](AttemptRecord&) {}},
        {"a key given twice, the last wrong",
         replaced("\"percent\":50", "\"percent\":50,\"percent\":7"), nullptr, "„percent“ е 7"},
        {"a number beyond 64 bits",
         replaced("\"percent\":50", "\"percent\":5" + QByteArray(30, '0')), nullptr,
         "„percent“ трябва да е цяло число"},
        {"half of a surrogate pair", replaced("\"ucenik\"", "\"\\ud800\""), nullptr,
         "не е JSON, какъвто програмата пише"},
        {"bytes that are no UTF-8", replaced("\"ucenik\"", "\"\xC0\xAF\""), nullptr,
         "не е цял JSON (при знак"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordReading reading = readRecord(c.bytes);
        if (c.reads) {
            ASSERT_TRUE(reading.has_value()) << reading.error().text().toStdString();
            // The expected record is the untouched record as read, with the case's change applied
            // on top.
            AttemptRecord expected = *readRecord(whole);
            c.reads(expected);
            EXPECT_EQ(*reading, expected);
            continue;
        }
        ASSERT_FALSE(reading.has_value());
        EXPECT_TRUE(reading.error().text().contains(QString::fromUtf8(c.says)))
            << reading.error().text().toStdString();
    }
}

// One reader reads a folder's records one after another: what it reads is
// what a reader of that record alone reads, after a broken record, after
// one too large for the parser it keeps (with tens of thousands of distinct
// phrases), and once it keeps as many texts as it will (hundreds of records
// whose phrases are all their own, 70,000 texts).
TEST(RecordJson, AReaderReadsEachRecordAsIfItWereTheOnlyOne) {
    // 30000 answers, none right and each with phrases of its own, push the JSON past 1 MiB.
    AttemptRecord wide =
        fixtures::leftUnfinished(fixtures::makeRecord(QStringLiteral("Мария"), 30000, 0));
    for (qsizetype i = 0; i < wide.answers.size(); ++i) {
        wide.answers[i].left = QStringLiteral("лява %1").arg(i);
        wide.answers[i].chosen = QStringLiteral("избрана %1").arg(i);
        wide.answers[i].belongs = QStringLiteral("дясна %1").arg(i);
        wide.answers[i].right = false;
    }
    const QByteArray wideBytes = recordJson(wide);
    ASSERT_GT(wideBytes.size(), 1 << 20);
    // Between the ordinary records sits a record cut off after its first key, which must be
    // refused in the same words as when it is read alone.
    QList<QByteArray> records = {
        recordJson(fixtures::makeRecord(QStringLiteral("Иван"))),
        "{\"format\": \"ziven-result\", ",
        wideBytes,
        recordJson(fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Петър"), 25, 3))),
    };
    // 1400 records of 25 answers each. A numeric suffix on every phrase keeps all their texts
    // distinct from one another.
    for (int n = 0; n < 1400; ++n) {
        const QString own = QStringLiteral(" %1").arg(n);
        AttemptRecord record = fixtures::makeRecord(QStringLiteral("Иван"), 25, 5);
        for (AnswerRecord& answer : record.answers) {
            answer.left += own;
            answer.chosen += own;
            answer.belongs += own;
        }
        records.append(recordJson(record));
    }
    // The first record comes again at the end, after the reader has taken in everything else; it
    // must still read as it did alone.
    records.append(records.first());
    RecordReader reader;
    for (const QByteArray& bytes : records) {
        const RecordReading alone = readRecord(bytes);
        const RecordReading read = reader.read(bytes);
        // Both readings must agree: on success the records must be equal, on failure the error
        // text must be the same.
        ASSERT_EQ(read.has_value(), alone.has_value());
        if (read)
            EXPECT_EQ(*read, *alone);
        else
            EXPECT_EQ(read.error().text(), alone.error().text());
    }
    // The wide record read alone must still equal the record that was written.
    const RecordReading wideRead = readRecord(wideBytes);
    ASSERT_TRUE(wideRead.has_value()) << wideRead.error().text().toStdString();
    EXPECT_EQ(*wideRead, wide);
}

// Surrounding whitespace is trimmed, inner runs of whitespace become one space and control
// characters are dropped. An empty result, or one longer than maxPupilName, gives no name.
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
