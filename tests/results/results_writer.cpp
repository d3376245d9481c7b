// A pupil's computer writing into a shared results folder, for the tests
// that run many at once or kill one in the middle of a write.
//   results_writer once FOLDER PUPIL GO   waits until the file GO exists,
//                                         then saves one record and the report
//   results_writer loop FOLDER PUPIL      saves large records and reports
//                                         until it is killed, saying "record"
//                                         and "report" after each
//   results_writer keep FOLDER PUPIL LOCAL [LENGTH]
//                                         saves one record of three pairs,
//                                         left phrases LENGTH letters long,
//                                         waiting in LOCAL if it must, tells
//                                         what the pupil is told, and
//                                         rewrites the report
#include "fixtures/records.h"
#include "report/reportfolder.h"
#include "results/resultsfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: results_writer once|loop|keep FOLDER PUPIL [GO|LOCAL]\n");
        return 2;
    }
    const QString folder = args[2];
    const ResultsFolder results(folder, folder + QStringLiteral("-local"));
    if (args[1] == QLatin1String("once") && args.size() == 5) {
        while (!QFile::exists(args[4]))
            QThread::usleep(200);
        const ResultsFolder::Saved saved = results.save(fixtures::makeRecord(args[3]));
        if (saved.where != ResultsFolder::Saved::Where::Folder) return 1;
        return writeReport(folder) ? 0 : 1;
    }
    if (args[1] == QLatin1String("keep") && args.size() >= 5) {
        const ResultsFolder kept(folder, args[4]);
        AttemptRecord record = fixtures::makeRecord(args[3], 3, 2);
        const int length = args.value(5, QStringLiteral("0")).toInt();
        for (AnswerRecord& answer : record.answers)
            if (answer.left.size() < length)
                answer.left =
                    (answer.left + QStringLiteral(" дълга фраза").repeated(length / 12 + 1))
                        .left(length);
        const ResultsFolder::Saved saved = kept.save(record);
        std::printf("%s\n", qUtf8Printable(savedMessage(saved, folder)));
        const ReportWritten written = writeReport(folder);
        std::printf("report: %s\n", written ? "written" : qUtf8Printable(written.error()));
        return saved.where == ResultsFolder::Saved::Where::Nowhere ? 1 : 0;
    }
    if (args[1] == QLatin1String("loop")) {
        for (int n = 0;; ++n) {
            // Large enough that a kill lands inside a write more often than not.
            results.save(fixtures::makeRecord(QStringLiteral("%1 %2").arg(args[3]).arg(n), 1000,
                                              500 + n % 100));
            std::printf("record\n");
            std::fflush(stdout);
            // The test that kills this loop judges the folder, not what a
            // write said.
            static_cast<void>(writeReport(folder));
            std::printf("report\n");
            std::fflush(stdout);
        }
    }
    return 2;
}
