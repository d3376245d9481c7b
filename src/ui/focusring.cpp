/*
 * Draws a two-band focus ring around whichever control of a window has the keyboard focus.
 * showFocusRing creates a RingKeeper owned by the window. The keeper follows the application's
 * focus changes and moves a single FocusRing onto the focused control, or takes it off. RingStyle,
 * a proxy over Fusion, makes that frame sit above the control with FocusRingBand of room on each
 * side. FocusRing paints the outer band in black or white chosen against the parent's background,
 * and the inner band chosen against the control's own fill.
 */
#include "ui/focusring.h"

#include "ui/contrast.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// Tells the focus frame to sit above the control, a band's width around it.
class RingStyle : public QProxyStyle {
public:
    RingStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // The frame reaches FocusRingBand past the control on each side, which is the room for the
        // outer band.
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) return FocusRingBand;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Above the control, so the bands are drawn over its edge. No mask is used, because
        // paintEvent clips each band itself.
        if (hint == SH_FocusFrame_AboveWidget) return 1;
        if (hint == SH_FocusFrame_Mask) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The colour a control fills itself with, where the inner band lies.
QColor ownBackground(const QWidget& control) {
    const QPalette& palette = control.palette();
    // Scroll areas and line edits fill with Base, and push buttons with Button. Anything else
    // fills with its background role.
    if (qobject_cast<const QAbstractScrollArea*>(&control) ||
        qobject_cast<const QLineEdit*>(&control))
        return palette.color(QPalette::Base);
    if (qobject_cast<const QPushButton*>(&control)) return palette.color(QPalette::Button);
    return palette.color(control.backgroundRole());
}

QColor surroundings(const QWidget& control) {
    const QWidget* parent = control.parentWidget();
    // A control without a parent is compared with its own background instead.
    return parent ? parent->palette().color(parent->backgroundRole()) : ownBackground(control);
}

class FocusRing : public QFocusFrame {
public:
    explicit FocusRing(QWidget* parent) : QFocusFrame(parent) {
        auto* style = new RingStyle;
        // setStyle does not take ownership, so the style is parented to the ring and goes with it.
        style->setParent(this);
        setStyle(style);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QWidget* control = widget();
        if (!control) return;
        // Both positions are mapped to the window, so the offset holds even when the control is
        // not a sibling of the frame.
        const QRect around(control->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0)),
                           control->size());
        const QRect outer =
            around.adjusted(-FocusRingBand, -FocusRingBand, FocusRingBand, FocusRingBand);
        // With a band of 2 around a 100×30 control, `outer` is 104×34 and `inner` is 96×26. Each
        // band is 2 px wide.
        const QRect inner =
            around.adjusted(FocusRingBand, FocusRingBand, -FocusRingBand, -FocusRingBand);
        QPainter painter(this);
        // The first fill reaches only the strip between `outer` and the control's edge.
        painter.setClipRegion(QRegion(outer).subtracted(QRegion(around)));
        painter.fillRect(outer, blackOrWhite(surroundings(*control)));
        // The second fill reaches only the strip just inside the control's edge.
        painter.setClipRegion(QRegion(around).subtracted(QRegion(inner)));
        painter.fillRect(around, blackOrWhite(ownBackground(*control)));
    }

    // The frame follows the control and its parents; a new colour of any of
    // them (the pupil's "Запис") must show in the bands too.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A palette change on anything the frame watches repaints it, so both band colours are
        // chosen again.
        if (event->type() == QEvent::PaletteChange) update();
        return QFocusFrame::eventFilter(watched, event);
    }
};

class RingKeeper : public QObject {
public:
    // Owned by the window, and destroyed with it. Using `this` as the context ends the
    // focusChanged connection at the same time.
    explicit RingKeeper(QWidget& window) : QObject(&window), m_window(&window) {
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { follow(now); });
        // Puts the ring on whichever control had the focus before the keeper existed.
        follow(QApplication::focusWidget());
    }

private:
    void follow(QWidget* now) {
        const bool ours =
            now && now->window() == m_window && !now->isWindow() && !qobject_cast<QMenuBar*>(now);
        if (!ours) {
            // When the focus leaves this window's controls, the ring is detached but kept for
            // reuse.
            if (m_ring) m_ring->setWidget(nullptr);
            return;
        }
        // The frame belongs to the window's widgets, which may go first.
        if (!m_ring) m_ring = new FocusRing(m_window);
        m_ring->setWidget(now);
    }

    QWidget* m_window;
    QPointer<FocusRing> m_ring;
};

} // namespace

void showFocusRing(QWidget& window) {
    // No handle is returned, because the keeper lives and dies with the window.
    new RingKeeper(window);
}
