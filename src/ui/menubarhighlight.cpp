/*
 * Gives the menu bar a proxy of the Fusion style that draws a selected bar item as if its menu
 * were open. When the palette's highlight would contrast too little with the bar, it uses black or
 * white for the fill, and the text colour is then chosen against that fill.
 */
#include "ui/menubarhighlight.h"

#include "ui/contrast.h"

#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

class MenuBarStyle : public QProxyStyle {
public:
    MenuBarStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // Any other element, and a bar item that is not selected, goes to Fusion unchanged.
        if (element != CE_MenuBarItem || !item || !(item->state & State_Selected)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // Drawn as an item with its menu open, which the style fills.
        QStyleOptionMenuItem selected = *item;
        selected.state |= State_Sunken;
        const QColor bar = selected.palette.color(QPalette::Window);
        // Below 3:1 the highlight is replaced; the highlighted text is picked against the new
        // fill, so the label stays readable on it.
        if (contrastRatio(selected.palette.color(QPalette::Highlight), bar) < 3.0) {
            const QColor fill = blackOrWhite(bar);
            selected.palette.setColor(QPalette::Highlight, fill);
            selected.palette.setColor(QPalette::HighlightedText, blackOrWhite(fill));
        }
        QProxyStyle::drawControl(element, &selected, painter, widget);
    }
};

} // namespace

void highlightSelectedMenuItem(QMenuBar& bar) {
    // Parented to the bar so the style is deleted with it, because setStyle does not take
    // ownership of the style.
    auto* style = new MenuBarStyle;
    style->setParent(&bar);
    bar.setStyle(style);
}
