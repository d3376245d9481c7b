#pragma once

#include "ui/windowbinding.h"

#include <QMainWindow>

#include <memory>

class AppearanceWindow;
class PictureWindow;
class TestRun;
enum class MainButton;
enum class ShownList;

// The main window over its model. Every pupil action goes to the model and
// is followed by refresh(), which shows what every open window's model now
// holds and opens, raises or closes the appearance and picture windows as
// their models say. Controls carry their model names as object names
// ("leftList", "explainButton", ...). The model must outlive the window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(TestRun& model, QWidget* parent = nullptr);

    // The object names of the shown lists and of the buttons.
    static QString controlName(ShownList list);
    static QString controlName(MainButton button);

    void refresh();

    // Shows `text` on a line of its own below the controls (a status bar,
    // "resultNote"), told to a screen reader as it changes; the window grows
    // by that line. A window never given a note has none.
    void showNote(const QString& text);

    // The open appearance or picture window, or nullptr.
    AppearanceWindow* appearanceWindow() const;
    PictureWindow* pictureWindow() const;
    // The client area below the menu bar, where the controls are.
    QWidget* clientArea() const { return &m_binding.client(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void orderFocus();

    TestRun& m_model;
    WindowBinding m_binding;
    const std::unique_ptr<QWidget>& m_appearance;
    const std::unique_ptr<QWidget>& m_picture;
};
