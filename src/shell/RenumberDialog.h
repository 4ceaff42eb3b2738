#pragma once

#include "renumber/Renumbering.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace tessary {

// Edit > Renumber...'s window: the new number for a record or a zone, and
// the preview of what it changes: the conflicts that stop it first, then
// each file's lines before and after (and the records that move). Apply is
// open only when nothing stops it.
class RenumberDialog : public QDialog {
    Q_OBJECT
public:
    // `subject` names what is renumbered ("room 3001, The Mill Yard"); `plan`
    // works out the change to a new number.
    RenumberDialog(const QString& subject, int current,
                   std::function<renumber::Renumbering(int)> plan, const QString& note,
                   QWidget* parent);

    // The change the preview shows, once Apply was pressed.
    const renumber::Renumbering& renumbering() const { return m_plan; }

private:
    void showPlan();

    int m_current;
    std::function<renumber::Renumbering(int)> m_planner;
    renumber::Renumbering m_plan;
    QSpinBox* m_number = nullptr;
    QLabel* m_summary = nullptr;
    QTreeWidget* m_preview = nullptr;
    QPushButton* m_apply = nullptr;
};

} // namespace tessary
