#pragma once

#include "navigate/Navigator.h"

#include <QDockWidget>
#include <QTimer>

#include <optional>
#include <utility>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessary {

class CurrentDocument;

// The list of the places that name a record (Find References): the file,
// the line and what the number is there ("exit north from 3001"), with the
// count over it; a double click or Enter goes to the place, Esc back to the
// text.
//
// The list follows the record it was made for: it is made again once edits of
// the document pause, and when the world is read again.
class ReferencesDock : public QDockWidget {
    Q_OBJECT
public:
    ReferencesDock(Navigator& navigator, QWidget* parent = nullptr);

    enum Column { FileColumn, LineColumn, RoleColumn };

    void show(const ReferenceList& list);
    // The keys go to the list, at its current row.
    void focusList();
    QString summary() const;

private:
    void goTo(QTreeWidgetItem* item);

    void refresh();

    Navigator& m_navigator;
    QTimer m_later;
    std::optional<std::pair<world::RecordType, int>> m_record; // the list's
    QLabel* m_summary = nullptr;
    QTreeWidget* m_list = nullptr;
    std::vector<GoToTarget> m_targets; // by row
};

} // namespace tessary
