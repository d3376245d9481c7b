/*
 * Shows an ItemList through an ItemListModel adapter. It turns the pupil's mouse and keys into the
 * list's click and setSelected calls, then emits pupilActed. The view's own selection changes only
 * in showSelection, which runs with signals blocked. The view also trims its viewport to whole
 * rows with a bottom margin that event paints in the Base colour. It shows a tool-tip with the
 * full text of a row whose text is cut off.
 */
#include "ui/itemlistview.h"

#include "ui/itemlistmodel.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>

ItemListView::ItemListView(ItemList& list, QWidget* parent)
    : QListView(parent), m_adapter(new ItemListModel(list, this)) {
    setModel(m_adapter);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // After a reset the row height may differ, so the trim is worked out again.
    connect(m_adapter, &QAbstractItemModel::modelReset, this, &ItemListView::showWholeRows);
}

void ItemListView::detach() {
    m_adapter->detach();
}

void ItemListView::showSelection() {
    const ItemList* list = m_adapter->list();
    // A detached list counts as having nothing selected.
    const int row = list ? list->selected() : -1;
    QItemSelectionModel* selection = selectionModel();
    const QModelIndex current = currentIndex();
    if (row < 0) {
        // Nothing is done when the view already shows no selection.
        if (!selection->hasSelection() && !current.isValid()) return;
        const QSignalBlocker blocker(this);
        selection->clear();
        return;
    }
    const QModelIndex wanted = m_adapter->index(row);
    // Already shown, so there is no needless scroll.
    if (current == wanted && selection->isSelected(wanted)) return;
    const QSignalBlocker blocker(this);
    // ClearAndSelect moves the current row and the selection together.
    selection->setCurrentIndex(wanted, QItemSelectionModel::ClearAndSelect);
    scrollTo(wanted);
}

void ItemListView::mousePressEvent(QMouseEvent* event) {
    ItemList* list = m_adapter->list();
    // Only left clicks count, and only while a list is attached. The base class never runs, so the
    // view's selection does not move by itself.
    if (!list || event->button() != Qt::LeftButton) return;
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid()) return;
    // The view's own highlight follows only on the next showSelection.
    list->click(at.row());
    Q_EMIT pupilActed();
}

// A double click is a second click; dragging does not move the selection.
void ItemListView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void ItemListView::mouseMoveEvent(QMouseEvent* event) {
    // Accepted without the base class, so dragging never changes the selection.
    event->accept();
}

void ItemListView::mouseReleaseEvent(QMouseEvent* event) {
    // Accepted without the base class, so a release does not act on the list.
    event->accept();
}

int ItemListView::rowsPerPage() const {
    const int rowHeight = std::max(1, sizeHintForRow(0));
    // One row is kept in view across a page. A 100 px viewport with 18 px rows holds 5 rows, so a
    // page moves 4. The result is at least 1.
    return std::max(1, viewport()->height() / rowHeight - 1);
}

int ItemListView::targetRow(int key, int from) const {
    const int count = m_adapter->rowCount();
    if (count == 0) return -1;
    const int last = count - 1;
    // With nothing selected every key but End starts at the first row.
    if (from < 0) return key == Qt::Key_End ? last : 0;
    switch (key) {
    case Qt::Key_Up:
        return std::max(0, from - 1);
    case Qt::Key_Down:
        return std::min(last, from + 1);
    case Qt::Key_PageUp:
        // Paging clamps to the first row and to the last.
        return std::max(0, from - rowsPerPage());
    case Qt::Key_PageDown:
        return std::min(last, from + rowsPerPage());
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return last;
    default:
        return -1;
    }
}

void ItemListView::keyPressEvent(QKeyEvent* event) {
    ItemList* list = m_adapter->list();
    if (!list) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: {
        // With an empty list targetRow gives -1, so nothing is selected, but pupilActed is still
        // sent.
        const int row = targetRow(event->key(), list->selected());
        if (row >= 0) list->setSelected(row);
        event->accept();
        Q_EMIT pupilActed();
        // Comes after pupilActed, so the current row it checks is the one the window shows once it
        // has responded.
        showCutTextOfCurrentRow();
        return;
    }
    default:
        break;
    }
    // Typing a letter jumps to the next item starting with it; the view
    // finds it, the list takes it.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && event->modifiers() == Qt::NoModifier) {
        // keyboardSearch moves the view's current index, and that row is then handed to the list.
        keyboardSearch(text);
        const int row = currentIndex().row();
        // When the search finds nothing new, the list is left as it was.
        if (row >= 0 && row != list->selected()) list->setSelected(row);
        event->accept();
        Q_EMIT pupilActed();
        showCutTextOfCurrentRow();
        return;
    }
    // Everything else (Escape, Enter, shortcuts) belongs to the window.
    event->ignore();
}

bool ItemListView::isTextCut(int row) const {
    const QModelIndex index = m_adapter->index(row);
    if (!index.isValid()) return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    option.text = index.data().toString();
    option.features |= QStyleOptionViewItem::HasDisplay;
    // The room the style gives the text, less the margins it draws it in.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QRect room = style()
                           ->subElementRect(QStyle::SE_ItemViewItemText, &option, this)
                           .adjusted(margin, 0, -margin, 0);
    const QRect seen = room.intersected(viewport()->rect());
    const int needed = option.fontMetrics.horizontalAdvance(option.text);
    // The text is cut when its start is scrolled out of view or its end passes the visible right
    // edge. For example, with room from 4 to 200 and 250 px of text, 254 > 200, so it is cut.
    return seen.left() > room.left() || room.left() + needed > seen.left() + seen.width();
}

void ItemListView::showCutTextOfCurrentRow() {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !isTextCut(current.row())) {
        // Any earlier tool-tip goes away when the current row fits.
        QToolTip::hideText();
        return;
    }
    const QRect rect = visualRect(current);
    // Passing the row's rectangle lets the tool-tip hide once the mouse leaves that row.
    QToolTip::showText(viewport()->mapToGlobal(rect.bottomLeft()), current.data().toString(),
                       viewport(), rect);
}

bool ItemListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = indexAt(help->pos());
        if (at.isValid() && isTextCut(at.row())) {
            QToolTip::showText(help->globalPos(), at.data().toString(), viewport(), visualRect(at));
            // Consumed, so the list's own tool-tip does not replace the full text.
            return true;
        }
    }
    // Anywhere else the list's own tool-tip shows.
    return QListView::viewportEvent(event);
}

void ItemListView::showWholeRows() {
    // All rows share the height of row 0, because uniform item sizes are set.
    const int rowHeight = m_adapter->rowCount() > 0 ? sizeHintForRow(0) : 0;
    if (rowHeight <= 0) return;
    const int spare = viewportMargins().bottom();
    const int room = viewport()->height() + spare;
    const int wanted = room % rowHeight;
    if (wanted == spare) return;
    // A 100 px box with 18 px rows gets a 10 px margin, leaving 90 px for 5 whole rows. On the
    // next call 90 + 10 gives 10 again, which equals `spare`, so the margin settles without a
    // loop.
    setViewportMargins(0, 0, 0, wanted);
    // The scroll range was worked out for the old height.
    updateGeometries();
}

// The viewport's size follows the box, the scroll bars and the margin.
void ItemListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    showWholeRows();
}

void ItemListView::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    // A new font or style changes the row height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showWholeRows();
}

void ItemListView::rowsInserted(const QModelIndex& parent, int first, int last) {
    QListView::rowsInserted(parent, first, last);
    showWholeRows();
    // With ScrollIntoView the newest row is scrolled into view as it arrives.
    if (m_newRows == NewRows::ScrollIntoView) scrollTo(m_adapter->index(last));
}

// The strip below the last whole row is part of the box, not of its parent.
bool ItemListView::event(QEvent* event) {
    // The strip lies below the viewport, in the box's own area, so the viewport's painting never
    // covers it.
    if (event->type() == QEvent::Paint && viewportMargins().bottom() > 0) {
        const QRect rows = viewport()->geometry();
        QPainter painter(this);
        painter.fillRect(
            QRect(rows.left(), rows.bottom() + 1, rows.width(), viewportMargins().bottom()),
            palette().brush(QPalette::Base));
    }
    return QListView::event(event);
}
