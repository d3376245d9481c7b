#include "report/reportrewriter.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

ReportRewriter::ReportRewriter(QString folder, const FileCalls& calls, Done done)
    : m_folder(std::move(folder)), m_calls(calls), m_done(std::move(done)) {}

ReportRewriter::~ReportRewriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void ReportRewriter::request() {
    {
        const std::lock_guard lock(m_mutex);
        m_requested = true;
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void ReportRewriter::wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_requested && !m_rewriting; });
}

void ReportRewriter::run() {
    // Below the window's thread: the report takes both cores of a pupil's
    // computer for a while, and the window must answer meanwhile. As a batch
    // thread, waking it never takes the core from the thread that asked. The
    // threads it starts inherit both.
    const pid_t self = ::gettid();
    const sched_param batch{};
    ::sched_setscheduler(self, SCHED_BATCH, &batch);
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(self),
                  ::getpriority(PRIO_PROCESS, static_cast<id_t>(self)) + 10);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_requested || m_closing; });
        // A request still open when closing is served first: the last record
        // kept must be in the last report.
        if (!m_requested) return;
        m_requested = false;
        m_rewriting = true;
        lock.unlock();
        const ReportWritten written = writeReport(m_folder, m_calls);
        if (m_done) m_done(written);
        lock.lock();
        m_rewriting = false;
        m_changed.notify_all();
    }
}
