#pragma once

// A window's controls as one checked-in text file, compared whole. Where the
// window changes on purpose, rewrite the files and review their diff:
//   ZIVEN_UPDATE_SNAPSHOTS=1 ctest --preset default -R OpensWith

#include <QStringList>

#include <gtest/gtest.h>

class QWidget;

namespace ui {

// One line for `window` itself: its title, the size of `client` (the area
// the controls are placed in) and that area's colour.
QString windowLine(const QWidget& window, const QWidget& client);

// One line for a control: object name, class, geometry, shown or hidden,
// enabled or not, caption, tool-tip, colours and font.
QString controlLine(const QWidget& control);

// `lines` against tests/ui/snapshots/`name`.txt, or written there when
// ZIVEN_UPDATE_SNAPSHOTS is set.
::testing::AssertionResult matchesSnapshot(const QString& name, const QStringList& lines);

} // namespace ui
