/*
 * Presents a check's outcome as a table with one row per diagnostic, in the outcome's own order,
 * so a row number also indexes its files and inDocument lists. The outcome is shared and read
 * only; the one thing kept beside it is a flag per row for problems whose text has been edited.
 * Replacing the outcome resets the model and those flags together.
 */
#include "checkview/DiagnosticModel.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace tessary {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

DiagnosticModel::DiagnosticModel(QObject* parent)
    : QAbstractTableModel(parent),
      m_errorIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical)),
      m_warningIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
}

// A null outcome empties the table. The flags are resized inside the reset, so a view never reads
// a row that has no flag.
void DiagnosticModel::setOutcome(std::shared_ptr<const CheckOutcome> outcome)
{
    beginResetModel();
    m_outcome = std::move(outcome);
    m_edited.assign(m_outcome ? m_outcome->result.diagnostics.size() : 0, 0);
    endResetModel();
}

// Greys the row until the next setOutcome. A row out of range or already flagged is ignored, so
// views hear of each change once, and only the text colour is announced as changed.
void DiagnosticModel::setEdited(int row)
{
    if (row < 0 || row >= rowCount() || m_edited[static_cast<std::size_t>(row)])
        return;
    m_edited[static_cast<std::size_t>(row)] = 1;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::ForegroundRole});
}

int DiagnosticModel::rowCount(const QModelIndex& parent) const
{
    // Rows exist only under the invalid root index, as a table's cells have no children.
    return parent.isValid() || !m_outcome ? 0
                                          : static_cast<int>(m_outcome->result.diagnostics.size());
}

int DiagnosticModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DiagnosticModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const world::Diagnostic& d = m_outcome->result.diagnostics[row];
    const bool error = d.severity == world::Severity::Error;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case LineColumn:
            return d.place.line;
        case MessageColumn:
            return QStringLiteral("%1 [%2]").arg(text(d.message), text(d.code));
        case FileColumn:
            return text(m_outcome->files[row]);
        }
        break;
    case Qt::DecorationRole:
        if (index.column() == LineColumn)
            return error ? m_errorIcon : m_warningIcon;
        break;
    case Qt::ToolTipRole: {
        // Gives file:line:column: severity: message [code]. The last three texts go in with a
        // single arg call, so a %1 or %6 inside a message stays as written instead of being taken
        // for a placeholder.
        QString tip = QStringLiteral("%1:%2:%3: %4: %5 [%6]")
                          .arg(text(m_outcome->files[row]))
                          .arg(d.place.line)
                          .arg(d.place.column)
                          .arg(error ? tr("error") : tr("warning"), text(d.message), text(d.code));
        if (!d.serverText.empty())
            tip += QLatin1Char('\n') + tr("The server logs \"%1\"").arg(text(d.serverText));
        // A note has its own line and column but is shown with the diagnostic's file name.
        for (const world::RelatedNote& note : d.related)
            tip += QStringLiteral("\n%1:%2:%3: %4: %5")
                       .arg(text(m_outcome->files[row]))
                       .arg(note.place.line)
                       .arg(note.place.column)
                       .arg(tr("note"), text(note.message));
        if (!m_outcome->inDocument[row])
            tip += QLatin1Char('\n') + tr("This file is not the document.");
        return tip;
    }
    case Qt::ForegroundRole:
        // Edited rows take the palette's disabled text colour; the others return nothing, which
        // leaves the colour to the view.
        if (m_edited[row])
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == LineColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    // Roles and columns not handled above get an empty value, so the view uses its defaults.
    return {};
}

QVariant DiagnosticModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case LineColumn:
        return tr("Line");
    case MessageColumn:
        return tr("Problem");
    case FileColumn:
        return tr("File");
    }
    return {};
}

} // namespace tessary
