// The pupil's actions through the real widgets: each measured action is the
// press or key, the model's handling, showing the result in every window and
// the repaint that follows, at the built-in size, a large test and the
// largest test the data model allows. Setup and undoing are not timed.
#include "app/testsession.h"
#include "appcore/testopening.h"
#include "benchsizes.h"
#include "fixtures/testcontents.h"
#include "testfiles/ownformatwriter.h"
#include "ui/itemlistview.h"
#include "ui/mainwindow.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace bench;

// The model and its shown window, painted once.
struct Shown {
    explicit Shown(const TestContentData& data)
        : test(data), window(std::make_unique<MainWindow>(*test.window)) {
        window->show();
        QApplication::processEvents();
    }
    TestRun& model() const { return *test.window; }
    QAbstractButton* button(MainButton which) const {
        return window->findChild<QAbstractButton*>(MainWindow::controlName(which));
    }
    ItemListView* list(ShownList which) const {
        return window->findChild<ItemListView*>(MainWindow::controlName(which));
    }
    // What the pupil waits for: the press, the handling and the repaint.
    void press(MainButton which) const {
        QTest::mouseClick(button(which), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Setup done through the model, then shown once.
    void chooseLastPair() const {
        model().leftList.list().click(model().leftList.list().count() - 1);
        model().rightList.list().click(model().rightList.list().count() - 1);
        window->refresh();
    }
    void undoLastAnswer() const {
        model().answerList.list().click(model().answerList.list().count() - 1);
        model().pressButton(MainButton::Remove);
        window->refresh();
        QApplication::processEvents();
    }
    void enterPairs(int count) const {
        for (int i = 0; i < count; ++i) {
            model().leftList.list().click(model().leftList.list().count() - 1);
            model().rightList.list().click(model().rightList.list().count() - 1);
            model().pressButton(MainButton::Record);
        }
        window->refresh();
        QApplication::processEvents();
    }

    fixtures::TestWindow test;
    std::unique_ptr<MainWindow> window;
};

void BM_StartUpWithViews(benchmark::State& state) {
    const TestContentData data = contentFor(state);
    for (auto _ : state) {
        auto shown = std::make_unique<Shown>(data);
        benchmark::DoNotOptimize(shown.get());
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithViews)->Apply(sizes);

void BM_RecordPair(benchmark::State& state) {
    const Shown shown(contentFor(state));
    for (auto _ : state) {
        state.PauseTiming();
        shown.chooseLastPair();
        state.ResumeTiming();
        shown.press(MainButton::Record);
        state.PauseTiming();
        shown.undoLastAnswer();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordPair)->Apply(sizes);

void BM_RemoveAnswer(benchmark::State& state) {
    const Shown shown(contentFor(state));
    shown.enterPairs(3);
    for (auto _ : state) {
        state.PauseTiming();
        shown.chooseLastPair();
        shown.press(MainButton::Record);
        shown.model().answerList.list().click(shown.model().answerList.list().count() - 1);
        shown.window->refresh();
        state.ResumeTiming();
        shown.press(MainButton::Remove);
    }
}
BENCHMARK(BM_RemoveAnswer)->Apply(sizes);

// Every right phrase paired: the most answers evaluation can meet. The
// button is pressed once; later runs repeat the same evaluation and show it.
void BM_EvaluateTest(benchmark::State& state) {
    const Shown shown(contentFor(state));
    shown.enterPairs(shown.model().rightList.list().count());
    shown.press(MainButton::Explain); // lets "Оцени" catch up
    bool pressed = false;
    for (auto _ : state) {
        if (!pressed) {
            shown.press(MainButton::Evaluate);
            pressed = true;
            continue;
        }
        shown.model().evaluateTest();
        shown.window->refresh();
        QApplication::processEvents();
    }
    state.counters["answers"] = shown.model().answerList.list().count();
}
BENCHMARK(BM_EvaluateTest)->Apply(sizes);

void BM_ExplainDuringTest(benchmark::State& state) {
    const Shown shown(contentFor(state));
    for (auto _ : state) {
        state.PauseTiming();
        shown.chooseLastPair();
        state.ResumeTiming();
        shown.press(MainButton::Explain);
        state.PauseTiming();
        shown.undoLastAnswer();
        shown.model().explainButton.setEnabled(true);
        shown.window->refresh();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExplainDuringTest)->Apply(sizes);

void BM_ExplainAfterEvaluation(benchmark::State& state) {
    const Shown shown(contentFor(state));
    shown.enterPairs(shown.model().rightList.list().count());
    shown.press(MainButton::Explain);
    shown.press(MainButton::Evaluate);
    shown.model().answerList.list().click(shown.model().answerList.list().count() / 2);
    shown.window->refresh();
    for (auto _ : state)
        shown.press(MainButton::Explain);
}
BENCHMARK(BM_ExplainAfterEvaluation)->Apply(sizes);

// End and Home in turn: the selection and the view jump the whole list.
void BM_LeftListKeys(benchmark::State& state) {
    const Shown shown(contentFor(state));
    ItemListView* left = shown.list(ShownList::Left);
    bool toEnd = true;
    for (auto _ : state) {
        QTest::keyClick(left, toEnd ? Qt::Key_End : Qt::Key_Home);
        QApplication::processEvents();
        toEnd = !toEnd;
    }
}
BENCHMARK(BM_LeftListKeys)->Apply(sizes);

// A test file of the given size in the program's own format, written once
// into a scratch folder that lasts as long as the program.
QString testFileFor(const benchmark::State& state) {
    static QTemporaryDir folder;
    const QString path =
        folder.filePath(QStringLiteral("test-%1x%2.ziven").arg(state.range(0)).arg(state.range(1)));
    if (!QFileInfo::exists(path)) {
        TestFile test;
        const TestContentData data = contentFor(state);
        const qsizetype pairs = std::min(data.left.size(), data.right.size());
        for (qsizetype k = 0; k < pairs; ++k)
            test.pairs.append(TestPair{{data.left[k], {}}, {data.right[k], {}}, {}, std::nullopt});
        for (qsizetype k = pairs; k < data.left.size(); ++k)
            test.unpairedLeft.append(Phrase{data.left[k], {}});
        for (qsizetype k = pairs; k < data.right.size(); ++k)
            test.unpairedRight.append(Phrase{data.right[k], {}});
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(writeTestFile(test));
    }
    return path;
}

// From the file's name to its main window shown and painted: reading,
// checking, fitting the layout to the phrases, start-up and the first paint.
void BM_OpenTestFile(benchmark::State& state) {
    const QString path = testFileFor(state);
    for (auto _ : state) {
        auto opened = TestSession::open(path, {});
        if (!opened) std::abort();
        std::unique_ptr<TestSession> session = std::move(*opened);
        session->window().show();
        QApplication::processEvents();
        state.PauseTiming();
        session.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTestFile)->Apply(sizes);

// What --check does after the program has started: read, check, decode the
// pictures and make the summary line.
void BM_CheckTestFile(benchmark::State& state) {
    const QString path = testFileFor(state);
    for (auto _ : state) {
        const ReadResult read = readTestAt(path, {});
        if (!read || !decodePictures(read->test, checkScreen)) std::abort();
        benchmark::DoNotOptimize(summary(read->test, path));
    }
}
BENCHMARK(BM_CheckTestFile)->Apply(sizes);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
