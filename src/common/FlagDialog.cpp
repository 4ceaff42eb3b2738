/*
 * Builds check boxes from a flag table and turns the ticked ones into text for a target field.
 * m_boxes keeps the order of the table's boxes, so one index serves both. The table is held by
 * reference and read again on Ok, so it must outlive the window.
 */
#include "common/FlagDialog.h"

#include "common/TextBytes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessary {

FlagDialog::FlagDialog(const FlagTable& table, QWidget* parent)
    : ModalWindow(parent), m_table(table)
{
    setObjectName(QString::fromUtf8(table.name));
    setWindowTitle(QString::fromUtf8(table.caption));

    auto* grid = new QGridLayout;
    std::size_t index = 0;
    for (int column = 0; column < static_cast<int>(table.columnSizes.size()); ++column) {
        // Sizes {3, 2} with four boxes give columns of three and one; the second test stops at the
        // last box.
        for (int row = 0; row < table.columnSizes[column] && index < table.boxes.size(); ++row) {
            const FlagBox& box = table.boxes[index++];
            auto* check = new QCheckBox(QString::fromUtf8(box.caption), this);
            check->setObjectName(QString::fromUtf8(box.name));
            m_boxes.push_back(check);
            grid->addWidget(check, row, column);
        }
    }
    auto* ok = new QPushButton(tr("&Ok"), this);
    ok->setObjectName("Ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FlagDialog::ok);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    fixSize();
}

std::string FlagDialog::currentText() const
{
    std::vector<int> checked;
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked())
            checked.push_back(m_table.boxes[i].flag);
    return flagText(m_table, checked);
}

void FlagDialog::ok()
{
    // Null when no target was set or the field has been destroyed; nothing is written then.
    if (m_target)
        m_target->setText(fromBytes(currentText()));
    hide();
    // Clearing comes after the write, since currentText() reads these same boxes.
    if (m_table.clearAfterOk)
        for (QCheckBox* box : m_boxes)
            box->setChecked(false);
}

} // namespace tessary
