// The record an attempt leaves, made from what the test run hands out as the
// pupil takes it.
#include "fixtures/testcontents.h"
#include "results/attemptrecorder.h"
#include "results/recordjson.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QDateTime start(QDate(2025, 3, 14), QTime(9, 0), QTimeZone::utc());

// A run told to a recorder as the application tells it, with a clock that
// moves on a minute each time it is read.
struct RecordedRun : RunListener {
    explicit RecordedRun(const TestContentData& data = fixtures::makeContent(3, 3))
        : test(data), recorder(test.content,
                               {QStringLiteral("Иван Петров"), QStringLiteral("ivan"),
                                QStringLiteral("kabinet-3")},
                               [this] { return start.addSecs(60 * ticks++); }) {
        model().setListener(this);
    }
    ~RecordedRun() override { model().setListener(nullptr); }

    void answerEntered() override { recorder.answerEntered(); }
    void answerRemoved(int position) override { recorder.answerRemoved(position); }
    void explained(const QString& left) override { recorder.explained(left); }
    void evaluated(const RunOutcome& outcome) override { hand(recorder.evaluated(outcome)); }
    void leaving(const RunOutcome& outcome) override { hand(recorder.leaving(outcome)); }
    void hand(const std::optional<AttemptRecord>& record) {
        if (record) handed.append(*record);
    }

    TestRun& model() { return *test.window; }
    void pair(int left, int right) {
        model().leftList.list().setSelected(left);
        model().rightList.list().setSelected(right);
        model().pressButton(MainButton::Record);
    }

    fixtures::TestWindow test;
    QList<AttemptRecord> handed;
    int ticks = 0;
    AttemptRecorder recorder;
};

TEST(AttemptRecorder, AtEvaluationHandsOverTheAttemptAsTheWindowShowsIt) {
    RecordedRun run;
    TestRun& z = run.model();
    run.pair(0, 1);                     // minute 1
    run.pair(0, 0);                     // minute 2
    z.answerList.list().setSelected(0); // the first answer goes back
    z.pressButton(MainButton::Remove);
    z.leftList.list().setSelected(0);
    z.rightList.list().setSelected(0);
    const QString explainedLeft = z.leftList.list().item(0);
    z.pressButton(MainButton::Explain); // enters it at minute 3, explains at 4
    run.pair(0, 0);                     // minute 5
    z.pressButton(MainButton::Record);  // nothing to enter: lets "Оцени" see the lists
    ASSERT_TRUE(z.evaluateButton.isEnabled());
    EXPECT_TRUE(run.handed.isEmpty());
    z.pressButton(MainButton::Evaluate);

    ASSERT_EQ(run.handed.size(), 1);
    const AttemptRecord& r = run.handed.first();
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.result, z.counterLabel.caption());
    EXPECT_EQ(r.rightCount, z.correctCount);
    EXPECT_EQ(r.result, QStringLiteral("Верни: %1%").arg(r.percent));
    EXPECT_EQ(r.combinations, 3);
    EXPECT_EQ(r.testTitle, QStringLiteral("Test 3 x 3"));
    EXPECT_EQ(r.pupil, QStringLiteral("Иван Петров"));
    EXPECT_EQ(r.login, QStringLiteral("ivan"));
    EXPECT_EQ(r.computer, QStringLiteral("kabinet-3"));
    EXPECT_EQ(r.started, start);
    EXPECT_EQ(r.ended, start.addSecs(6 * 60));
    EXPECT_EQ(r.durationSeconds(), 6 * 60);
    EXPECT_EQ(r.takenBack, 1);
    ASSERT_EQ(r.explanations.size(), 1);
    EXPECT_EQ(r.explanations[0].left, explainedLeft);
    EXPECT_EQ(r.explanations[0].asked, start.addSecs(4 * 60));

    ASSERT_EQ(r.answers.size(), 3);
    const QList<QDateTime> entered = {start.addSecs(2 * 60), start.addSecs(3 * 60),
                                      start.addSecs(5 * 60)};
    int right = 0;
    for (int i = 0; i < 3; ++i) {
        const AnswerRecord& a = r.answers[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(z.answerList.list().item(i), a.left + u' ' + a.chosen);
        const int k = z.content().firstPositionOf(Side::Left, a.left);
        EXPECT_EQ(a.belongs, z.content().rightPhrases().item(k));
        EXPECT_EQ(a.right, a.chosen == a.belongs);
        EXPECT_EQ(a.entered, entered[i]);
        right += a.right ? 1 : 0;
    }
    EXPECT_EQ(right, r.rightCount);
    // What the recorder hands over is a record the report takes in.
    const RecordReading reading = readRecord(recordJson(r));
    ASSERT_TRUE(reading.has_value()) << reading.error().text().toStdString();
    EXPECT_EQ(*reading, r);

    // Leaving afterwards adds nothing.
    z.exitProgram();
    EXPECT_EQ(run.handed.size(), 1);
}

TEST(AttemptRecorder, LeavingWithAnswersAndNoEvaluationIsAnUnfinishedAttempt) {
    RecordedRun run;
    run.pair(1, 2);
    run.model().exitProgram();
    ASSERT_EQ(run.handed.size(), 1);
    const AttemptRecord& r = run.handed.first();
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.result.isEmpty());
    EXPECT_EQ(r.answers.size(), 1);
    EXPECT_EQ(run.test.end.calls, 1);
    EXPECT_TRUE(readRecord(recordJson(r)).has_value());

    RecordedRun untouched;
    untouched.model().exitProgram();
    EXPECT_TRUE(untouched.handed.isEmpty());
}

// Each attempt has an id of its own from its start, kept in every record
// of it; a copy of its record is told by it.
TEST(AttemptRecorder, EachAttemptHasAnIdOfItsOwn) {
    RecordedRun first;
    RecordedRun second;
    first.pair(0, 0);
    const AttemptRecord early = first.recorder.record(first.model().outcome());
    EXPECT_FALSE(early.attempt.isNull());
    EXPECT_EQ(first.recorder.record(first.model().outcome()).attempt, early.attempt);
    EXPECT_NE(second.recorder.record(second.model().outcome()).attempt, early.attempt);
}

// The recorder takes what the run hands out as it is: the result is worked
// out once, by the run, and nothing is read back from the run's lists.
TEST(AttemptRecorder, KeepsTheOutcomeTheRunHandsOut) {
    const auto thresholds = MarkRule::withThresholds({50, 63, 75, 88});
    ASSERT_TRUE(thresholds);
    AttemptRecorder recorder(
        builtinContent(), {}, [] { return start; }, *thresholds);
    RunOutcome outcome;
    outcome.combinations = 25;
    EXPECT_FALSE(recorder.leaving(outcome)) << "no answers, no attempt";

    recorder.answerEntered();
    outcome.answers = {{QStringLiteral("a"), QStringLiteral("b"), QString(), false}};
    outcome.evaluated = true;
    outcome.resultText = QStringLiteral("Верни: 7%");
    outcome.rightCount = 2;
    outcome.percent = 7;
    const std::optional<AttemptRecord> kept = recorder.evaluated(outcome);
    EXPECT_FALSE(recorder.evaluated(outcome)) << "one record an attempt";
    EXPECT_FALSE(recorder.leaving(outcome));
    ASSERT_TRUE(kept);
    const AttemptRecord& r = *kept;
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.result, outcome.resultText);
    EXPECT_EQ(r.percent, 7);
    EXPECT_EQ(r.rightCount, 2);
    EXPECT_EQ(r.combinations, 25);
    ASSERT_EQ(r.answers.size(), 1);
    EXPECT_EQ(r.answers[0].left, QStringLiteral("a"));
    EXPECT_EQ(r.answers[0].belongs, QString());
    EXPECT_EQ(r.answers[0].entered, start);
    // Every pair of the test and the rule its marks are given by, so that
    // the report can show a pair nobody entered and mark by the test's rule.
    ASSERT_EQ(r.pairs.size(), 25);
    EXPECT_EQ(r.pairs[0].left, builtinContentData().left.first());
    EXPECT_EQ(r.pairs[24].belongs, builtinContentData().right[24]);
    EXPECT_EQ(r.markRule, *thresholds);
}

// A test's own title may be longer than a record holds: it is kept cut, and
// the record still reads.
TEST(AttemptRecorder, ALongTitleIsKeptCutToWhatARecordHolds) {
    TestContentData data = fixtures::makeContent(3, 3);
    data.title = QString(maxTitle - 1, u'Т') + QString::fromUcs4(U"\U0001F600").repeated(5);
    RecordedRun run(data);
    run.pair(0, 0);
    const AttemptRecord record = run.recorder.record(run.model().outcome());
    EXPECT_EQ(record.testTitle, data.title.left(maxTitle + 1));
    EXPECT_TRUE(readRecord(recordJson(record)).has_value());
}

TEST(AttemptRecorder, TheHashTellsApartTestsOfOneTitle) {
    TestContentData other = fixtures::makeContent(3, 3);
    other.right[2] = QStringLiteral("друго");
    const fixtures::TestWindow a(fixtures::makeContent(3, 3)), b(fixtures::makeContent(3, 3)),
        c(other);
    EXPECT_EQ(testHash(a.content), testHash(b.content));
    EXPECT_NE(testHash(a.content), testHash(c.content));
    EXPECT_EQ(testHash(a.content).size(), 64);
}

// The record of a known run on the first four pairs of the built-in test, as
// its file holds it: the bytes keep their shape whatever the run and the
// recorder do inside.
TEST(AttemptRecorder, TheRecordOfAKnownRunIsExactlyThisFile) {
    TestContentData data = builtinContentData();
    data.left = data.left.mid(0, 4);
    data.right = data.right.mid(0, 4);
    RecordedRun run(data);
    TestRun& z = run.model();
    const auto select = [](ListBox& list, const char16_t* text) {
        list.list().setSelected(
            static_cast<int>(list.list().toStringList().indexOf(QString::fromUtf16(text))));
    };
    const auto pair = [&](const char16_t* left, const char16_t* right) {
        select(z.leftList, left);
        select(z.rightList, right);
        z.pressButton(MainButton::Record);
    };
    pair(u"facta loquuntur", u"делата говорят");
    pair(u"noblesse oblige", u"с изразителни думи");
    z.answerList.list().setSelected(0);
    z.pressButton(MainButton::Remove);
    select(z.leftList, u"facta loquuntur");
    select(z.rightList, u"делата говорят");
    z.pressButton(MainButton::Explain);
    pair(u"expressis verbis", u"благородството задължава");
    pair(u"ne sutor ultra crepidam", u"не давай мнение по въпроси, които не са по силите ти");
    z.pressButton(MainButton::Record); // nothing to enter: lets "Оцени" see the lists
    z.pressButton(MainButton::Evaluate);
    ASSERT_EQ(run.handed.size(), 1);

    AttemptRecord record = run.handed.first();
    record.attempt = QUuid(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    const QByteArray expected =
        R"({"answers":[{"belongs":"благородството задължава","chosen":"с изразителни думи","entered":"2025-03-14T09:02:00.000Z","left":"noblesse oblige","right":false},)"
        R"({"belongs":"делата говорят","chosen":"делата говорят","entered":"2025-03-14T09:03:00.000Z","left":"facta loquuntur","right":true},)"
        R"({"belongs":"с изразителни думи","chosen":"благородството задължава","entered":"2025-03-14T09:05:00.000Z","left":"expressis verbis","right":false},)"
        R"({"belongs":"не давай мнение по въпроси, които не са по силите ти","chosen":"не давай мнение по въпроси, които не са по силите ти","entered":"2025-03-14T09:06:00.000Z","left":"ne sutor ultra crepidam","right":true}],)"
        R"("attempt":"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0",)"
        R"("combinations":4,"durationSeconds":420,"ended":"2025-03-14T09:07:00.000Z",)"
        R"("explanations":[{"asked":"2025-03-14T09:04:00.000Z","left":"facta loquuntur"}],"finished":true,"format":"ziven-result",)"
        R"("pairs":[{"belongs":"не давай мнение по въпроси, които не са по силите ти","left":"ne sutor ultra crepidam"},)"
        R"({"belongs":"делата говорят","left":"facta loquuntur"},{"belongs":"благородството задължава","left":"noblesse oblige"},)"
        R"({"belongs":"с изразителни думи","left":"expressis verbis"}],"percent":50,)"
        R"("pupil":{"computer":"kabinet-3","login":"ivan","name":"Иван Петров"},"result":"Верни: 50%","rightCount":2,"started":"2025-03-14T09:00:00.000Z","takenBack":1,)"
        R"("test":{"hash":"b1d28f8c2da9621fe98a7a6abfd9b8e5d3da174a485bf3057db3e67b7e780728","title":"http://www.ziven-tests.example Ziven  по BEL - латински пословици"},"version":1})"
        "\n";
    EXPECT_EQ(recordJson(record).toStdString(), expected.toStdString());
}

} // namespace
