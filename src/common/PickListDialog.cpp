/*
 * Builds a grid of buttons from a table and writes the clicked one's number to a line edit. The
 * opener registers targets first, then open() sets the routing value that choose() looks up on the
 * click. The table is read only while building, so it need not outlive the window.
 */
#include "common/PickListDialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tessary {

PickListDialog::PickListDialog(const PickListTable& table, QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QString::fromUtf8(table.name));
    setWindowTitle(QString::fromUtf8(table.caption));

    auto* grid = new QGridLayout(this);
    std::size_t index = 0;
    for (int column = 0; column < static_cast<int>(table.columnSizes.size()); ++column) {
        for (int row = 0; row < table.columnSizes[column] && index < table.choices.size(); ++row) {
            const PickChoice& choice = table.choices[index++];
            auto* button = new QPushButton(QString::fromUtf8(choice.caption), this);
            // `index` has already moved on, so the first button is Command1.
            button->setObjectName(QStringLiteral("Command%1").arg(index));
            if (table.defaultValue == choice.value)
                button->setDefault(true);
            connect(button, &QPushButton::clicked, this, [this, v = choice.value] { choose(v); });
            grid->addWidget(button, row, column);
        }
    }
    fixSize();
}

void PickListDialog::setTarget(int which, QLineEdit* field)
{
    m_targets[which] = field;
}

void PickListDialog::open(int which)
{
    setWhich(which);
    showModal();
}

void PickListDialog::choose(int value)
{
    // A registered field that has been destroyed gives a null target: nothing is written, and
    // m_otherTarget is not tried instead.
    const auto routed = m_targets.find(m_which);
    QLineEdit* target = routed != m_targets.end() ? routed->second.data() : m_otherTarget.data();
    if (target)
        target->setText(QString::number(value));
    hide();
}

} // namespace tessary
