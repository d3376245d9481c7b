#pragma once

#include "report/reportfolder.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Rewrites the class report of one folder on a thread of its own, so that
// whoever asks for it does not wait. Requests made while a rewrite runs are
// served by one more rewrite after it: the last rewrite starts after the
// last request.
class ReportRewriter {
public:
    // Told of each rewrite, on the rewriting thread.
    using Done = std::function<void(const ReportWritten&)>;

    // Writes through `calls`, which must outlive the rewriter.
    explicit ReportRewriter(QString folder, const FileCalls& calls = systemFileCalls(),
                            Done done = {});
    // Serves what was requested before it, then ends the thread.
    ~ReportRewriter();
    ReportRewriter(const ReportRewriter&) = delete;
    ReportRewriter& operator=(const ReportRewriter&) = delete;

    // Returns at once; the report is rewritten after.
    void request();
    // Blocks until every request made so far is served.
    void wait();

private:
    void run();

    const QString m_folder;
    const FileCalls& m_calls;
    const Done m_done;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_requested = false;
    bool m_rewriting = false;
    bool m_closing = false;
    std::thread m_thread; // started by the first request
};
