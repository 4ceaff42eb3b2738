/*
 * Builds a window of numbered rows, with a where field and a value field in each, and carries
 * their texts to and from an array of ObjectAffect. setAffects() writes the fields and affects()
 * reads them back, so the fields themselves are the window's state and there is no second copy to
 * keep in step. A click on a row's label opens the where pick window through SharedWindows, aimed
 * at that row.
 */
#include "objects/EditAffects.h"

#include "objects/ObjectPickTables.h"
#include "widgets/ClickableLabel.h"
#include "widgets/NumberField.h"
#include "widgets/SharedWindows.h"
#include "widgets/TextBytes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessary {

EditAffects::EditAffects(SharedWindows& windows, QWidget* parent)
    : ModalWindow(parent), m_windows(windows)
{
    setObjectName("EditAffects");
    setWindowTitle(tr("Edit Affects"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Where"), this), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(tr("Value"), this), 0, 2, Qt::AlignHCenter);

    // Where numbers and values alike are never below 0.
    const TextRule rule = numberRule({Bound::below("0")});
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Rows count from 1 because grid row 0 holds the headings; the same n goes into the
        // caption, the object names and the text handed to the pick window.
        const int n = static_cast<int>(i) + 1;
        Row& row = m_rows[i];
        row.label = new ClickableLabel(tr("Affect %1:").arg(n), this);
        row.label->setObjectName(QStringLiteral("Affect%1Label").arg(n));
        row.where = new QLineEdit(this);
        row.where->setObjectName(QStringLiteral("Affect%1Where").arg(n));
        row.value = new QLineEdit(this);
        row.value->setObjectName(QStringLiteral("Affect%1Value").arg(n));
        for (QLineEdit* field : {row.where, row.value}) {
            field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0")) *
                                   10);
            normaliseOnLeave(field, rule);
        }
        row.label->setBuddy(row.where);
        grid->addWidget(row.label, n, 0);
        grid->addWidget(row.where, n, 1);
        grid->addWidget(row.value, n, 2);

        // n and the where pointer are captured by copy, as the loop's locals are gone when a click
        // arrives. Row 3 passes "3", one of the routing values whereFlagTable() lists.
        connect(row.label, &ClickableLabel::clicked, this, [this, n, where = row.where] {
            m_windows.open(whereFlagTable(), std::to_string(n), where);
        });

        // The first row has no predecessor; after it the tab chain runs where, value, next where.
        if (previous)
            setTabOrder(previous, row.where);
        setTabOrder(row.where, row.value);
        previous = row.value;
    }

    m_ok = new QPushButton(tr("&Done"), this);
    m_ok->setObjectName("OK");
    m_ok->setDefault(true);
    // Done hides the window and changes no field, so affects() still returns what was typed.
    connect(m_ok, &QPushButton::clicked, this, &QWidget::hide);
    setTabOrder(previous, m_ok);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("Set Where to 0 to Disable Affect."), this), 0,
                      Qt::AlignHCenter);
    layout->addLayout(buttons);
    fixSize();
}

void EditAffects::ClearFields()
{
    setAffects({});
}

void EditAffects::setAffects(const std::array<ObjectAffect, kObjectAffects>& affects)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].where->setText(fromBytes(affects[i].where));
        m_rows[i].value->setText(fromBytes(affects[i].value));
    }
}

std::array<ObjectAffect, kObjectAffects> EditAffects::affects() const
{
    // Rows whose where is 0 are returned too, at their own index; objectValues() is what leaves
    // them out of the record.
    std::array<ObjectAffect, kObjectAffects> out;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        out[i] = {fieldBytes(m_rows[i].where), fieldBytes(m_rows[i].value)};
    return out;
}

} // namespace tessary
