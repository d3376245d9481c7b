/*
 * Renders a window and its controls as lines of text, one line per control, and compares them as a
 * whole with a checked-in snapshot file. When ZIVEN_UPDATE_SNAPSHOTS is set, it rewrites that file
 * instead. windowLine and controlLine build the lines that a test collects and passes to
 * matchesSnapshot. On a mismatch, difference turns the two line lists into a report of removed and
 * added lines, using a longest-common-subsequence table.
 */
#include "snapshot.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QWidget>

#include <vector>

namespace ui {

namespace {

// Backslashes are escaped first, so the backslashes added by the later replacements are not
// doubled. Escaping newlines keeps each control on one file line. For example, a"b becomes "a\"b".
QString quoted(QString text) {
    text.replace(u'\\', QLatin1String("\\\\"));
    text.replace(u'"', QLatin1String("\\\""));
    text.replace(u'\n', QLatin1String("\\n"));
    text.replace(u'\r', QLatin1String("\\r"));
    return u'"' + text + u'"';
}

QString colour(const QWidget& widget, QPalette::ColorRole role) {
    // QColor::name gives the #rrggbb form, so the snapshot does not depend on how the colour was
    // set.
    return widget.palette().color(role).name();
}

// Buttons, labels and line edits each keep their text on their own class. Any other widget gets an
// empty caption.
QString caption(const QWidget& widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text();
    return {};
}

// The lines of `expected` and `actual` that differ, each with the line it
// stands at, from their longest common run of lines.
QString difference(const QStringList& expected, const QStringList& actual) {
    // common[i][j] holds the length of the longest common run of expected[i..] and actual[j..]. It
    // is filled from the end, and row n and column m stay zero.
    const auto n = static_cast<std::size_t>(expected.size());
    const auto m = static_cast<std::size_t>(actual.size());
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = expected[qsizetype(i)] == actual[qsizetype(j)]
                               ? common[i + 1][j + 1] + 1
                               : std::max(common[i + 1][j], common[i][j + 1]);
    QString text;
    std::size_t i = 0;
    std::size_t j = 0;
    // Equal lines advance both sides. Otherwise the expected line is reported as removed when
    // skipping it keeps at least as long a common run. Ties therefore print removals before
    // additions. Numbers are 1-based. For [a, b] against [a, c], the result is "-2: b" and then
    // "+2: c".
    while (i < n || j < m) {
        if (i < n && j < m && expected[qsizetype(i)] == actual[qsizetype(j)]) {
            ++i;
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            text += QStringLiteral("-%1: %2\n").arg(i + 1).arg(expected[qsizetype(i)]);
            ++i;
        } else {
            text += QStringLiteral("+%1: %2\n").arg(j + 1).arg(actual[qsizetype(j)]);
            ++j;
        }
    }
    return text;
}

} // namespace

QString windowLine(const QWidget& window, const QWidget& client) {
    // The size and colour are taken from the client widget, not the window, so the menu bar and
    // frame do not enter the snapshot.
    return QStringLiteral("window title=%1 client=%2x%3 background=%4")
        .arg(quoted(window.windowTitle()))
        .arg(client.width())
        .arg(client.height())
        .arg(colour(client, QPalette::Window));
}

QString controlLine(const QWidget& control) {
    const QRect g = control.geometry();
    // The two-string arg fills %1 and %2 in one pass. The later single arg calls each fill the
    // lowest marker that is still left.
    QString line =
        QStringLiteral("%1 %2 %3,%4 %5x%6 %7 %8 caption=%9 toolTip=%10")
            .arg(control.objectName(), QLatin1String(control.metaObject()->className()))
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .arg(control.isVisible() ? QLatin1String("shown") : QLatin1String("hidden"))
            .arg(control.isEnabled() ? QLatin1String("enabled") : QLatin1String("disabled"))
            .arg(quoted(caption(control)), quoted(control.toolTip()));
    line += QStringLiteral(" window=%1 windowText=%2")
                .arg(colour(control, QPalette::Window), colour(control, QPalette::WindowText));
    // Colour roles are added only for the kinds of control that paint with them. Lines for
    // different classes therefore carry different fields.
    if (qobject_cast<const QAbstractButton*>(&control))
        line += QStringLiteral(" button=%1 buttonText=%2")
                    .arg(colour(control, QPalette::Button), colour(control, QPalette::ButtonText));
    if (qobject_cast<const QLineEdit*>(&control) ||
        qobject_cast<const QAbstractScrollArea*>(&control))
        line += QStringLiteral(" base=%1 text=%2")
                    .arg(colour(control, QPalette::Base), colour(control, QPalette::Text));
    line += QStringLiteral(" font=%1 %2")
                .arg(quoted(control.font().family()))
                .arg(control.font().pointSizeF());
    return line;
}

::testing::AssertionResult matchesSnapshot(const QString& name, const QStringList& lines) {
    const QString path = QDir(QStringLiteral(ZIVEN_SNAPSHOT_DIR)).filePath(name + ".txt");
    // Any non-empty value switches to writing. The write then succeeds without any comparison.
    if (!qEnvironmentVariableIsEmpty("ZIVEN_UPDATE_SNAPSHOTS")) {
        // QSaveFile only replaces the file on commit, so a failed write leaves the old snapshot in
        // place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write((lines.join(u'\n') + u'\n').toUtf8()) < 0 || !file.commit())
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure()
               << "no snapshot " << path.toStdString()
               << "; make it with ZIVEN_UPDATE_SNAPSHOTS=1 and review it";
    // The trailing newline written above splits off an empty last element. Dropping it lets a
    // freshly written file read back equal to lines, and an empty file reads back as no lines.
    QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!expected.isEmpty() && expected.last().isEmpty()) expected.removeLast();
    if (expected == lines) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the window differs from " << path.toStdString() << " (- snapshot, + now):\n"
           << difference(expected, lines).toStdString()
           << "If the change is meant, rewrite it with ZIVEN_UPDATE_SNAPSHOTS=1 and review the "
              "diff.";
}

} // namespace ui
