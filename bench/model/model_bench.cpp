// Pupil actions at the built-in size, a large test and the largest test the
// data model allows. Each measured action starts from the same state: the
// setup and the undoing around it are not timed.
#include "benchsizes.h"
#include "fixtures/testcontents.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

// Chooses the last phrase on each side, where nothing follows to move.
void chooseLastPair(TestRun& w) {
    w.leftList.list().click(w.leftList.list().count() - 1);
    w.rightList.list().click(w.rightList.list().count() - 1);
}

// The state before the last pair was entered, put back without the
// rebuilding that "Върни" does, so the untimed part stays small.
struct LastPair {
    explicit LastPair(const TestRun& w)
        : left(w.leftList.list().item(w.leftList.list().count() - 1)),
          right(w.rightList.list().item(w.rightList.list().count() - 1)),
          leftNumber(w.leftShownNumbers.item(w.leftShownNumbers.count() - 1)),
          rightNumber(w.rightShownNumbers.item(w.rightShownNumbers.count() - 1)) {}
    void restore(TestRun& w) const {
        w.leftList.list().add(left); // the last texts go back to the end
        w.rightList.list().add(right);
        w.leftShownNumbers.add(leftNumber);
        w.rightShownNumbers.add(rightNumber);
        const int answer = w.answerList.list().count() - 1;
        w.answerList.list().removeAt(answer);
        w.answerLeftNumbers.removeAt(answer);
        w.answerRightNumbers.removeAt(answer);
    }
    QString left, right, leftNumber, rightNumber;
};

// Times one press with the last pair chosen, putting the state back after
// each, untimed; `reset` undoes what the press changed beyond the lists.
template <typename Reset = void (*)(TestRun&)>
void timeOnLastPair(
    benchmark::State& state, MainButton button, Reset reset = [](TestRun&) {}) {
    fixtures::TestWindow t(contentFor(state));
    TestRun& w = *t.window;
    const LastPair pair(w);
    for (auto _ : state) {
        state.PauseTiming();
        chooseLastPair(w);
        state.ResumeTiming();
        w.pressButton(button);
        state.PauseTiming();
        pair.restore(w);
        reset(w);
        state.ResumeTiming();
    }
}

// Enters pairs until the answers are the given share of the right list.
void enterPairs(TestRun& w, int count) {
    for (int i = 0; i < count; ++i) {
        chooseLastPair(w);
        w.pressButton(MainButton::Record);
    }
}

void BM_StartUp(benchmark::State& state) {
    const TestContent content(contentFor(state));
    const PictureContentData pictures = builtinPictureData();
    fixtures::FakeFonts fonts;
    fixtures::CountingProgramEnd end;
    for (auto _ : state) {
        auto window = std::make_unique<TestRun>(content, pictures, fonts, end);
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Apply(sizes);

void BM_RecordPair(benchmark::State& state) {
    timeOnLastPair(state, MainButton::Record);
}
BENCHMARK(BM_RecordPair)->Apply(sizes);

void BM_RemoveAnswer(benchmark::State& state) {
    fixtures::TestWindow t(contentFor(state));
    TestRun& w = *t.window;
    // A few answers, so removing one also moves the focus to another.
    enterPairs(w, 3);
    for (auto _ : state) {
        state.PauseTiming();
        chooseLastPair(w);
        w.pressButton(MainButton::Record);
        w.answerList.list().click(w.answerList.list().count() - 1);
        state.ResumeTiming();
        w.pressButton(MainButton::Remove);
    }
}
BENCHMARK(BM_RemoveAnswer)->Apply(sizes);

void BM_RecordPairThenRemoveIt(benchmark::State& state) {
    fixtures::TestWindow t(contentFor(state));
    TestRun& w = *t.window;
    for (auto _ : state) {
        chooseLastPair(w);
        w.pressButton(MainButton::Record);
        w.answerList.list().click(w.answerList.list().count() - 1);
        w.pressButton(MainButton::Remove);
    }
}
BENCHMARK(BM_RecordPairThenRemoveIt)->Apply(sizes);

// Every right phrase paired: the most answers evaluation can meet.
void BM_EvaluateTest(benchmark::State& state) {
    fixtures::TestWindow t(contentFor(state));
    TestRun& w = *t.window;
    enterPairs(w, w.rightList.list().count());
    w.pressButton(MainButton::Explain); // lets "Оцени" catch up
    w.pressButton(MainButton::Evaluate);
    // Each run counts afresh over the same answers, so repeating is fair.
    for (auto _ : state)
        w.evaluateTest();
    state.counters["answers"] = w.answerList.list().count();
}
BENCHMARK(BM_EvaluateTest)->Apply(sizes);

void BM_ExplainDuringTest(benchmark::State& state) {
    // "Обясни" disables itself after its one use during the test.
    timeOnLastPair(state, MainButton::Explain,
                   [](TestRun& w) { w.explainButton.setEnabled(true); });
}
BENCHMARK(BM_ExplainDuringTest)->Apply(sizes);

void BM_ExplainAfterEvaluation(benchmark::State& state) {
    fixtures::TestWindow t(contentFor(state));
    TestRun& w = *t.window;
    enterPairs(w, w.rightList.list().count());
    w.pressButton(MainButton::Explain);
    w.pressButton(MainButton::Evaluate);
    w.answerList.list().click(w.answerList.list().count() / 2);
    for (auto _ : state)
        w.pressButton(MainButton::Explain);
}
BENCHMARK(BM_ExplainAfterEvaluation)->Apply(sizes);

void BM_LeftClick(benchmark::State& state) {
    fixtures::TestWindow t(contentFor(state));
    TestRun& w = *t.window;
    int row = 0;
    const int count = w.leftList.list().count();
    for (auto _ : state) {
        w.leftList.list().click(row);
        row = (row + 7919) % count;
    }
}
BENCHMARK(BM_LeftClick)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
