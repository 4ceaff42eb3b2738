/*
 * Shows a check box for each entry of a flag table and, on Ok, writes the checked flags as text
 * into the field that the base class's routing picks.
 */
#include "widgets/FlagDialog.h"

#include "widgets/FlagBoxes.h"
#include "widgets/TextBytes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessary {

// The table is kept by reference, so it must outlive the window.
FlagDialog::FlagDialog(const FlagTable& table, QWidget* parent)
    : SharedWindow(table.name, table.caption, table.routing, parent), m_table(table)
{
    auto* grid = new QGridLayout;
    m_boxes = addFlagBoxes(table, this, grid);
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
    layout->addStretch();
    layout->addLayout(buttons);
    setBorder(table.border);
}

std::string FlagDialog::currentText() const
{
    return flagText(m_table, checkedFlags(m_table, m_boxes));
}

void FlagDialog::ok()
{
    if (QLineEdit* field = target())
        field->setText(fromBytes(currentText()));
    hide();
    // hide() only tells the modal loop to end; the boxes are cleared after their text is written
    // and before openFor() returns to the opener.
    if (m_table.clearAfterOk)
        for (QCheckBox* box : m_boxes)
            box->setChecked(false);
}

} // namespace tessary
