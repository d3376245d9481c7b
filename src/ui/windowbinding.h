#pragma once

#include "ui/controlset.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMenuBar;
class QWidget;

// How a window stands among the program's windows.
enum class WindowKind {
    // Shown by whoever made it; closing it ends the program.
    Main,
    // Shown and hidden as its model says; comes to the front with the
    // keyboard focus.
    Secondary,
    // A tool window with only a close button, shown and hidden as its model
    // says; comes to the front without taking the keyboard focus.
    Tool,
};

// Binds a window model to its Qt window: the window's flags, its client area
// (the central widget of a main window), and after each handled input its
// frame (caption, size, background), its controls, whether it is shown and
// when it comes to the front. It also makes, refreshes and drops the windows
// this one opens as their models come and go.
class WindowBinding {
public:
    // `refreshAll` shows what every open window's model holds; it runs after
    // each input handled through handle().
    WindowBinding(const WindowModel& model, QWidget& window, WindowKind kind,
                  std::function<void()> refreshAll);
    ~WindowBinding();
    WindowBinding(const WindowBinding&) = delete;
    WindowBinding& operator=(const WindowBinding&) = delete;

    // Where the controls go.
    QWidget& client() const { return *m_client; }
    ControlSet& controls() { return m_controls; }

    // Runs a pupil's input on the model, then shows every window. Does
    // nothing once the window has let go of its model: a dropped window may
    // still receive events until it is deleted.
    void handle(const std::function<void()>& input = {}) const;

    // Shows what the model holds, then follows the windows this one opens.
    void sync();
    // Fits the window again to its client area, menu bar and status bar,
    // after a status bar came or changed.
    void refitFrame();
    // The model is going away: stop showing it and never touch it again.
    void detach();
    bool isAttached() const { return m_attached; }

    // Follows a window this one opens: `model` gives its model or nullptr
    // while there is none, `generation` moves when the model is made afresh,
    // and `make` builds a window over a model. Returns where the open window
    // (or nullptr) can be read.
    template <typename Window, typename Model>
    const std::unique_ptr<QWidget>& open(std::function<Model*()> model,
                                         std::function<std::uint64_t()> generation,
                                         std::function<std::unique_ptr<Window>(Model&)> make) {
        auto owned = std::make_unique<Owned>();
        owned->exists = [model] { return model() != nullptr; };
        owned->generation = std::move(generation);
        owned->make = [model, make = std::move(make)](WindowBinding*& binding) {
            std::unique_ptr<Window> window = make(*model());
            binding = &window->binding();
            return std::unique_ptr<QWidget>(std::move(window));
        };
        m_owned.push_back(std::move(owned));
        return m_owned.back()->window;
    }

private:
    struct Owned {
        std::function<bool()> exists;
        std::function<std::uint64_t()> generation;
        std::function<std::unique_ptr<QWidget>(WindowBinding*&)> make;
        std::unique_ptr<QWidget> window;
        WindowBinding* binding = nullptr;
        std::uint64_t shownGeneration = 0;
    };
    void syncFrame();
    void syncVisibility();
    void bringToFront();
    void follow(Owned& owned);
    // The window may be dropped from inside one of its own event handlers
    // (its menu, its close button), so it goes after the handler has
    // returned. It lets go of its model first, while the model still exists.
    static void dropLater(Owned& owned);

    const WindowModel& m_model;
    QWidget& m_window;
    WindowKind m_kind;
    std::function<void()> m_refreshAll;
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    ControlSet m_controls;
    bool m_attached = true;
    std::uint64_t m_shownRevision = 0;
    std::uint64_t m_shownRaises = 0;
    std::vector<std::unique_ptr<Owned>> m_owned;
};

// The object name of a control in an array: "sliders(2)".
QString indexedName(const char* name, std::size_t index);
