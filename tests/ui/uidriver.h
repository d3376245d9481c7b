#pragma once

// Building the real windows over a test content and driving them as a pupil
// would: mouse clicks on rows, buttons and the menu bar, keys.

#include "fixtures/testcontents.h"
#include "ui/appearancewindow.h"
#include "ui/itemlistview.h"
#include "ui/mainwindow.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ui {

template <typename T> T* child(const QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

inline void clickRow(ItemListView* view, int row) {
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

inline void press(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks a top-level item of a window's menu bar where the pupil sees it.
inline void clickMenu(QMainWindow& window, const QString& text) {
    QMenuBar* bar = window.menuBar();
    for (QAction* action : bar->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
}

inline QStringList rows(const ItemListView* view) {
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts.append(view->model()->index(row, 0).data().toString());
    return texts;
}

inline int selectedRow(const ItemListView* view) {
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// The main window over a content, shown and exposed.
struct ShownMainWindow {
    explicit ShownMainWindow(const TestContentData& data = builtinContentData(),
                             PictureContentData pictures = builtinPictureData())
        : test(data, std::move(pictures)), window(std::make_unique<MainWindow>(*test.window)) {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~ShownMainWindow() {
        window.reset();
        // Windows dropped from their own handlers go with the deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestRun& model() const { return *test.window; }
    ItemListView* list(ShownList which) const {
        return child<ItemListView>(*window, MainWindow::controlName(which));
    }
    QAbstractButton* button(MainButton which) const {
        return child<QAbstractButton>(*window, MainWindow::controlName(which));
    }
    AppearanceWindow* openAppearance() const {
        clickMenu(*window, QStringLiteral("Color"));
        return window->appearanceWindow();
    }

    fixtures::TestWindow test;
    std::unique_ptr<MainWindow> window;
};

} // namespace ui
