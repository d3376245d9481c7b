/*
 * Gives a clean exit when a desktop is named but cannot be reached. canReachDesktop looks only at
 * the environment. DesktopGuard installs a message handler that holds back Qt's non-fatal messages
 * in one static list. On a fatal message, the handler prints noDesktop's text followed by the held
 * messages and exits with the usage status. release puts the previous handler back and replays the
 * held messages through it, so nothing logged in the meantime is lost.
 */
#include "app/desktop.h"

#include "appcore/commandline.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// One held Qt message, with its category copied out, because the context's pointers do not outlive
// the call.
struct KeptMessage {
    QtMsgType type;
    QString category;
    QString text;
};
// A function-local static, shared by the handler and by release.
QList<KeptMessage>& keptMessages() {
    static QList<KeptMessage> kept;
    return kept;
}

// A non-fatal message is only stored. A fatal one prints the held texts first and its own text
// last.
void guardedHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        keptMessages().append(
            {type, QString::fromUtf8(context.category ? context.category : ""), message});
        return;
    }
    noDesktop();
    std::fputs("Подробности от Qt:\n", stderr);
    for (const KeptMessage& kept : keptMessages())
        std::fprintf(stderr, "  %s\n", qUtf8Printable(kept.text));
    std::fprintf(stderr, "  %s\n", qUtf8Printable(message));
    std::fflush(stderr);
    // Returning would abort and leave a core dump for what is only a
    // missing desktop.
    std::_Exit(exitstatus::usage);
}

} // namespace

// Any one of the three variables being non-empty is enough. The check does not show that the
// display can actually be opened.
bool canReachDesktop() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name)) return true;
    }
    return false;
}

int noDesktop() {
    std::fputs("ziven: тестът се решава в прозорец, а тук няма графичен работен плот (нито X, "
               "нито Wayland).\nПуснете програмата от работния плот на компютъра. Без прозорец "
               "работят --check, --export и --report (вижте „ziven --help“).\n",
               stderr);
    std::fflush(stderr);
    return exitstatus::usage;
}

// The handler that was installed before is kept so that release can restore it.
DesktopGuard::DesktopGuard() : m_previous(qInstallMessageHandler(guardedHandler)) {}

// Releasing in the destructor means a guard that goes out of scope unreleased still restores the
// handler.
DesktopGuard::~DesktopGuard() {
    release();
}

// This can be called twice: m_held makes the second call do nothing.
void DesktopGuard::release() {
    if (!m_held) return;
    m_held = false;
    // The previous handler is restored before the replay so that the held messages reach it and
    // are not stored again.
    qInstallMessageHandler(m_previous);
    // The list is taken out and emptied, so a later guard starts with no old messages.
    const QList<KeptMessage> kept = std::exchange(keptMessages(), {});
    for (const KeptMessage& message : kept) {
        const QByteArray category = message.category.toUtf8();
        // Only the category survives. File, line and function are left empty, and `category` stays
        // alive for the whole call.
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
}
