#pragma once

#include "navigate/Navigator.h"

#include <QDockWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessary {

// The list of the places that name a record (Find References): the file,
// the line and what the number is there ("exit north from 3001"), with the
// count over it; a double click or Enter goes to the place.
class ReferencesDock : public QDockWidget {
    Q_OBJECT
public:
    ReferencesDock(Navigator& navigator, QWidget* parent = nullptr);

    enum Column { FileColumn, LineColumn, RoleColumn };

    void show(const ReferenceList& list);
    QString summary() const;

private:
    void goTo(QTreeWidgetItem* item);

    Navigator& m_navigator;
    QLabel* m_summary = nullptr;
    QTreeWidget* m_list = nullptr;
    std::vector<GoToTarget> m_targets; // by row
};

} // namespace tessary
