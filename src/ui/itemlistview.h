#pragma once

#include "core/itemlist.h"

#include <QListView>

class ItemListModel;

// Whether a row added to the list is scrolled into view.
enum class NewRows { Stay, ScrollIntoView };

// A list box. The pupil's input goes to the item list, never straight into
// the view: a click on a row is the list's click, a key that moves the
// selection is its setSelected. The view shows the list's selection only when
// told to, so the program's own changes never come back as input.
//
// Rows are shown whole: the rows' area is cut to a whole number of rows and
// the rest of the box stays empty. A row whose text the view cuts off shows
// all of it in a tool-tip, where the mouse rests and next to the row when
// the keyboard selects it; elsewhere the list's own tool-tip shows.
class ItemListView : public QListView {
    Q_OBJECT
public:
    explicit ItemListView(ItemList& list, QWidget* parent = nullptr);

    // Puts the view's selection where the list has it.
    void showSelection();
    // The list is going away; see ItemListModel::detach.
    void detach();
    void setNewRows(NewRows newRows) { m_newRows = newRows; }
    // Whether the view shows less than the whole text of `row`.
    bool isTextCut(int row) const;

Q_SIGNALS:
    // A click or a key went to the list; the window shows the result.
    void pupilActed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int first, int last) override;

private:
    void showWholeRows();
    void showCutTextOfCurrentRow();
    int rowsPerPage() const;
    // Where a navigation key moves the selection from `from`; -1 for none.
    int targetRow(int key, int from) const;

    ItemListModel* m_adapter = nullptr;
    NewRows m_newRows = NewRows::Stay;
};
