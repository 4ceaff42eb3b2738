/*
 * Extends the type S mobile dialog with a set of extra number fields. The base constructor makes
 * the shared controls but doesn't lay them out, so this constructor adds the extra fields, places
 * everything in its own layout and then clears the form. fields and setFields call the base
 * versions and then deal with the extras, so the base class's adding and clearing take them in
 * through virtual calls.
 */
#include "mobiles/AddMobE.h"

#include "mobiles/MobilePickTables.h"
#include "objects/ObjectPickTables.h"
#include "widgets/NumberField.h"
#include "widgets/SharedWindows.h"
#include "widgets/TextBytes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessary {

AddMobE::AddMobE(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
                 QWidget* parent)
    : AddMobS(document, windows, dialogs, QStringLiteral("AddMobE"), tr("Add Mob: Type E"),
              kFlagsForEnhancedMobile, parent)
{
    constexpr int number = 7;
    for (std::size_t i = 0; i < kExtraFieldCount; ++i) {
        const ExtraField& extra = extraFields()[i];
        // Stays empty for the other fields, and addField then makes a plain caption instead of a
        // clickable one.
        std::function<void()> clicked;
        // The lambda reads m_extras[i] when the caption is clicked, by which time the assignment
        // below has filled it.
        if (i == kBareHandAttack)
            clicked = [this, i] {
                m_windows.open(weaponTypesTable(), kWeaponTypesForMobile, m_extras[i],
                               tr("Bare Hand Attack Style"));
            };
        m_extras[i] = addField(QString::fromUtf8(extra.name), QString::fromUtf8(extra.caption),
                               number, clicked);
        normaliseOnLeave(m_extras[i], numberRule(extra.bounds));
        // The index tells the extra fields apart under their one field name; the base class passes
        // -1 for its single fields.
        m_addCheck.addField(world::FieldName::Extras, static_cast<int>(i), m_extras[i]);
    }
    layOut();
    // Runs after the loop because it reaches this class's setFields, which writes to every entry
    // of m_extras.
    ClearFields();
}

void AddMobE::layOut()
{
    // Left: the flags and numbers; right: the dice, then the extra fields
    // under their heading.
    auto* numbers = new QGridLayout;
    // Columns 0 and 1 hold the left captions and fields, 2 is the gap, and 3 and 4 hold the right
    // ones. Column 5 and the row after the last extra field take up spare space, which keeps the
    // rows together.
    numbers->setColumnMinimumWidth(2, 24);
    int row = 0;
    for (QWidget* field : {m_actionBV, m_affectionBV, m_alignment, m_level, m_thac0, m_armorClass,
                           m_gold, m_experience, m_loadPosition, m_defaultPosition, m_sex})
        placeRow(numbers, row++, 0, field);
    row = 0;
    numbers->addWidget(diceHint(), row++, 4, Qt::AlignLeft);
    placeRow(numbers, row++, 3, m_maxHitPoints);
    placeRow(numbers, row++, 3, m_bareHandDamage);
    auto* heading = new QLabel(tr("E-Specs: Set to 0 to disable"), this);
    heading->setObjectName("ExtraHeading");
    numbers->addWidget(heading, row++, 3, 1, 2);
    for (QLineEdit* field : m_extras)
        placeRow(numbers, row++, 3, field);
    numbers->setColumnStretch(5, 1);
    numbers->setRowStretch(row, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(descriptionRows());
    layout->addSpacing(8);
    layout->addLayout(numbers);
    fixSize();

    // Tab goes down the left column, then the right, and ends at the buttons.
    std::vector<QWidget*> order = {m_virtualNumber, m_aliasList,     m_shortDesc,       m_longDesc,
                                   m_detailedDesc,  m_actionBV,      m_affectionBV,     m_alignment,
                                   m_level,         m_thac0,         m_armorClass,      m_gold,
                                   m_experience,    m_loadPosition,  m_defaultPosition, m_sex,
                                   m_maxHitPoints,  m_bareHandDamage};
    order.insert(order.end(), m_extras.begin(), m_extras.end());
    order.insert(order.end(), {m_ok, m_cancel});
    setKeyboardOrder(order);
}

MobileFields AddMobE::fields() const
{
    MobileFields f = AddMobS::fields();
    ExtraValues values;
    // An empty field is carried as empty bytes; extras itself is always set, which marks the
    // values as those of a type E mobile.
    for (std::size_t i = 0; i < kExtraFieldCount; ++i)
        values[i] = fieldBytes(m_extras[i]);
    f.extras = values;
    return f;
}

void AddMobE::setFields(const MobileFields& f)
{
    AddMobS::setFields(f);
    // Every field is written in either case, so no value of the previous mobile stays behind.
    for (std::size_t i = 0; i < kExtraFieldCount; ++i)
        m_extras[i]->setText(f.extras ? fromBytes((*f.extras)[i]) : QString());
}

} // namespace tessary
