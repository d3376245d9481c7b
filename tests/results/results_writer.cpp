// A pupil's computer writing into a shared results folder, for the tests
// that run many at once or kill one in the middle of a write.
//   results_writer once FOLDER PUPIL GO   waits until the file GO exists,
//                                         then saves one record and the report
//   results_writer loop FOLDER PUPIL      saves large records and reports
//                                         until it is killed, saying "record"
//                                         and "report" after each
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
        std::fprintf(stderr, "usage: results_writer once|loop FOLDER PUPIL [GO]\n");
        return 2;
    }
    const QString folder = args[2];
    const ResultsFolder results(folder, folder + QStringLiteral("-local"));
    if (args[1] == QLatin1String("once") && args.size() == 5) {
        while (!QFile::exists(args[4]))
            QThread::usleep(200);
        const ResultsFolder::Saved saved = results.save(fixtures::makeRecord(args[3]));
        if (saved.where != ResultsFolder::Saved::Where::Folder) return 1;
        return writeReport(folder).error ? 1 : 0;
    }
    if (args[1] == QLatin1String("loop")) {
        for (int n = 0;; ++n) {
            // Large enough that a kill lands inside a write more often than not.
            results.save(fixtures::makeRecord(QStringLiteral("%1 %2").arg(args[3]).arg(n), 1000,
                                              500 + n % 100));
            std::printf("record\n");
            std::fflush(stdout);
            writeReport(folder);
            std::printf("report\n");
            std::fflush(stdout);
        }
    }
    return 2;
}
