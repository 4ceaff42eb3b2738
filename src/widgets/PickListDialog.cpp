/*
 * Turns a table of named values into a grid of buttons, each of which writes its value into the
 * routed field and hides the window.
 */
#include "widgets/PickListDialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tessary {

PickListDialog::PickListDialog(const PickListTable& table, QWidget* parent)
    : SharedWindow(table.name, table.caption, table.routing, parent)
{
    auto* grid = new QGridLayout(this);
    std::size_t index = 0;
    for (int column = 0; column < static_cast<int>(table.columnSizes.size()); ++column) {
        // Choices beyond the sum of columnSizes get no button. With sizes 3 and 2, the fourth
        // choice goes to row 0, column 1.
        for (int row = 0; row < table.columnSizes[column] && index < table.choices.size(); ++row) {
            const PickChoice& choice = table.choices[index++];
            auto* button = new QPushButton(QString::fromUtf8(choice.caption), this);
            // index has already moved on, so the names start at Command1.
            button->setObjectName(QStringLiteral("Command%1").arg(index));
            if (table.defaultValue == choice.value)
                button->setDefault(true);
            connect(button, &QPushButton::clicked, this, [this, v = choice.value] { choose(v); });
            grid->addWidget(button, row, column);
        }
    }
    setBorder(table.border);
}

void PickListDialog::choose(int value)
{
    if (QLineEdit* field = target())
        field->setText(QString::number(value));
    hide();
}

} // namespace tessary
