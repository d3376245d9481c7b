/*
 * Binds each model control to the widget that shows it, and redraws only the controls that
 * changed. bind records a control, its widget, its palette roles and an optional content function,
 * with a shown revision of 0. sync compares that revision with the control's current one and calls
 * show only on a difference. List boxes are held a second time so that their selection is re-shown
 * on every sync, whatever the revision. detach drops both lists, so later syncs touch nothing.
 */
#include "ui/controlset.h"

#include "ui/itemlistview.h"
#include "ui/units.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QWidget>

void ControlSet::bind(const Control& control, QWidget& widget, ColourRoles roles,
                      std::function<void()> content) {
    // A control is shown on a sync whenever its revision differs from the one stored here. The
    // control and the widget are held by pointer and must outlive this binding or be dropped by
    // detach.
    m_bindings.push_back({&control, &widget, roles, std::move(content), 0});
}

void ControlSet::bindList(const ListBox& control, ItemListView& view) {
    bind(control, view, roles::box);
    // Kept apart because a selection change is shown without waiting for the control's revision to
    // move.
    m_lists.push_back(&view);
}

void ControlSet::sync() {
    for (Binding& binding : m_bindings) {
        if (binding.shown == binding.control->revision()) continue;
        show(binding);
        binding.shown = binding.control->revision();
    }
    // Selections are shown on every sync, not only for controls whose revision moved.
    for (ItemListView* view : m_lists)
        view->showSelection();
}

void ControlSet::detach() {
    // The views let go of their item lists before the bindings that point at the controls are
    // dropped.
    for (ItemListView* view : m_lists)
        view->detach();
    m_lists.clear();
    m_bindings.clear();
}

void ControlSet::show(const Binding& binding) {
    const Control& control = *binding.control;
    QWidget& widget = *binding.widget;
    // The blocker lasts to the end of the function, so it also covers `content`. Values set here,
    // such as a slider's value, are not reported back as the pupil's input.
    const QSignalBlocker blocker(&widget);

    widget.setGeometry(toPixels(control.rect()));
    widget.setToolTip(control.toolTip());
    // A screen reader reads the tool-tip as the control's description.
    widget.setAccessibleDescription(control.toolTip());
    widget.setEnabled(control.isEnabled());
    widget.setFont(toQFont(control.font()));

    // Both roles are always set, so that a control without colours of its
    // own shows the style's default instead of taking its window's. Disabled
    // text stays the style's grey.
    const QPalette defaults = QApplication::palette(&widget);
    QPalette palette = widget.palette();
    // All three groups are set, so a colour does not change when the window becomes active or
    // inactive.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const auto background = control.background();
        palette.setColor(group, binding.roles.background,
                         background ? toQColor(*background)
                                    : defaults.color(group, binding.roles.background));
        // In the Disabled group only the text falls back to the default. The background still
        // takes the control's own colour.
        const auto foreground = group == QPalette::Disabled ? std::nullopt : control.foreground();
        palette.setColor(group, binding.roles.foreground,
                         foreground ? toQColor(*foreground)
                                    : defaults.color(group, binding.roles.foreground));
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(binding.roles.fillBackground);

    // Content is filled in before the widget becomes visible, so it never appears with stale
    // content.
    if (binding.content) binding.content();
    widget.setVisible(control.isVisible());
}
