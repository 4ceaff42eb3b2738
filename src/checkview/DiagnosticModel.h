#pragma once

#include "model/CheckRequest.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <memory>
#include <vector>

namespace tessary {

// The rows of the check's list, one per diagnostic: its severity icon and
// line, its message with its code, and its file.
class DiagnosticModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { LineColumn, MessageColumn, FileColumn, ColumnCount };

    explicit DiagnosticModel(QObject* parent = nullptr);

    void setOutcome(std::shared_ptr<const CheckOutcome> outcome);
    const CheckOutcome* outcome() const { return m_outcome.get(); }
    // A row whose problem's line has been edited since the check shows dimmed.
    void setEdited(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const CheckOutcome> m_outcome;
    std::vector<char> m_edited;
    QIcon m_errorIcon;
    QIcon m_warningIcon;
};

} // namespace tessary
