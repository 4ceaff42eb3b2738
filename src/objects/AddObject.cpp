/*
 * Builds the window for entering an object record, fills it from an ObjectFields and turns its
 * controls back into one. setFields() and fields() are the two directions; what the window has no
 * control for is carried between them in m_hidden. The type chosen decides the captions of the
 * value fields and which window a click on a caption opens. Once m_addCheck allows it,
 * addClicked() hands the record to the target given by setTarget(), or inserts it in the document
 * when that has no put function. Both closing buttons also reset the fields for the next use.
 */
#include "objects/AddObject.h"

#include "objects/EditAffects.h"
#include "objects/ObjectPickTables.h"
#include "recorddialog/DocumentHost.h"
#include "recorddialog/NextFreeVnum.h"
#include "widgets/ClickableLabel.h"
#include "widgets/FlagBoxes.h"
#include "widgets/NumberField.h"
#include "widgets/OptionGroup.h"
#include "widgets/SharedWindows.h"
#include "widgets/TextBytes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessary {

namespace {

// The check boxes of a flag table in a box, down each column; the table's
// caption is the heading the caller puts above it.
QGroupBox* flagGroup(const FlagTable& table, QWidget* parent, std::vector<QCheckBox*>& boxes)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(QString::fromUtf8(table.name));
    auto* grid = new QGridLayout(group);
    // The boxes go back to the caller, which later passes them with the same table to
    // setCheckedFlags() and checkedFlags(); the two have to stay paired.
    boxes = addFlagBoxes(table, group, grid);
    // rowCount() is the number of the first unused row. Stretching it takes up spare height below
    // the boxes, so they stay together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    return group;
}

QLineEdit* numberField(const QString& name, QWidget* parent, int digits)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 12);
    return field;
}

} // namespace

// The check's lambda builds the record from the controls each time it is called, so it may be
// called only once the constructor has made them.
AddObject::AddObject(DocumentHost& document, SharedWindows& windows, QWidget* parent)
    : ModalWindow(parent), m_document(document), m_windows(windows),
      m_affects(new EditAffects(windows, this)),
      m_addCheck(this, document, FileKind::Object, [this] { return objectRecord(fields()); })
{
    setObjectName("AddObject");
    setWindowTitle(tr("Add Object"));

    auto textField = [this](const char* name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        return field;
    };

    // The texts, each with its caption to the left.
    m_virtualNumber = numberField("VirtualNumber", this, 8);
    m_shortDesc = textField("ShortDesc");
    m_longDesc = new QPlainTextEdit(this);
    m_longDesc->setObjectName("LongDesc");
    // Tab leaves the field instead of being typed into the text, which the keyboard order set
    // below depends on.
    m_longDesc->setTabChangesFocus(true);
    m_longDesc->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_longDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_longDesc->setFixedHeight(m_longDesc->fontMetrics().lineSpacing() * 5 + 12);
    m_aliasList = textField("AliasList");
    m_actionDesc = textField("ActionDesc");

    auto* texts = new QFormLayout;
    texts->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    texts->addRow(tr("Virtual Number:"), m_virtualNumber);
    texts->addRow(tr("Short Description:"), m_shortDesc);
    texts->addRow(tr("Long Description:"), m_longDesc);
    texts->addRow(tr("Alias List:"), m_aliasList);
    texts->addRow(tr("Action Description:"), m_actionDesc);

    m_ok = new QPushButton(tr("&Add"), this);
    m_ok->setObjectName("OK");
    m_cancel = addCancelButton();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(texts, 1);
    top->addSpacing(12);
    top->addLayout(buttons);

    // The type buttons, a row at a time.
    auto* typeBox = new QGroupBox(tr("Object Type"), this);
    typeBox->setObjectName("ObjectType");
    auto* typeGrid = new QGridLayout(typeBox);
    const std::vector<ObjectType>& types = objectTypes();
    std::vector<std::string_view> typeCaptions;
    for (const ObjectType& type : types)
        typeCaptions.push_back(type.caption);
    // The captions are in the order of objectTypes(), so the selected index can be used directly
    // as an index into that table.
    m_types = new OptionGroup(typeCaptions, kObjectTypeLayout, typeBox, typeGrid);
    // showTypeCaptions() writes to the value labels, which are made further down, so nothing may
    // change the selection before then.
    connect(m_types, &OptionGroup::selectedChanged, this,
            [this](int index) { showTypeCaptions(static_cast<std::size_t>(index)); });

    m_weight = numberField("Weight", this, 8);
    m_cost = numberField("Cost", this, 8);
    m_rentDay = numberField("RentDay", this, 8);
    auto* amounts = new QFormLayout;
    amounts->addRow(tr("Weight:"), m_weight);
    amounts->addRow(tr("Cost:"), m_cost);
    amounts->addRow(tr("Rent/Day:"), m_rentDay);

    auto* middle = new QHBoxLayout;
    middle->addWidget(typeBox);
    middle->addSpacing(12);
    middle->addLayout(amounts);
    middle->addStretch();

    // The values: value 0's caption never opens a window, the others do for
    // some types. Every caption is as wide as the widest any type gives, so
    // the window keeps its size when the type changes.
    auto* valueBox = new QGroupBox(this);
    valueBox->setObjectName("Values");
    auto* valueForm = new QFormLayout;
    int captionWidth = 0;
    for (const ObjectType& type : types)
        for (std::string_view caption : type.valueLabels)
            captionWidth =
                std::max(captionWidth, fontMetrics().horizontalAdvance(QString::fromUtf8(caption)));
    for (std::size_t v = 0; v < m_values.size(); ++v) {
        QLabel* label;
        if (v == 0) {
            label = new QLabel(valueBox);
        } else {
            auto* clickable = new ClickableLabel(QString(), valueBox);
            connect(clickable, &ClickableLabel::clicked, this, [this, v] { openValueWindow(v); });
            label = clickable;
        }
        label->setObjectName(QStringLiteral("Value%1").arg(v));
        label->setMinimumWidth(captionWidth + 4);
        m_values[v] = numberField(QStringLiteral("Flag%1").arg(v), valueBox, 8);
        label->setBuddy(m_values[v]);
        m_valueLabels[v] = label;
        valueForm->addRow(label, m_values[v]);
    }
    m_affectButton = new QPushButton(tr("A&ffect Fields"), valueBox);
    m_affectButton->setObjectName("Affect");
    connect(m_affectButton, &QPushButton::clicked, m_affects, &EditAffects::showModal);
    auto* valueLayout = new QVBoxLayout(valueBox);
    valueLayout->addLayout(valueForm);
    valueLayout->addStretch();
    valueLayout->addWidget(m_affectButton, 0, Qt::AlignHCenter);

    // The three boxes side by side, their frames level, the flag headings
    // above theirs.
    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QString::fromUtf8(extraFlagsTable().caption), this), 0, 1);
    bottom->addWidget(new QLabel(QString::fromUtf8(wearFlagsTable().caption), this), 0, 2);
    bottom->addWidget(valueBox, 1, 0);
    bottom->addWidget(flagGroup(extraFlagsTable(), this, m_extraFlags), 1, 1);
    bottom->addWidget(flagGroup(wearFlagsTable(), this, m_wearFlags), 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    fixSize();

    // Number fields: the four values keep a negative number (a key or spell
    // of -1); the others do not go below 0.
    const TextRule notNegative = numberRule({Bound::below("0")});
    for (QLineEdit* field : {m_virtualNumber, m_weight, m_cost, m_rentDay})
        normaliseOnLeave(field, notNegative);
    for (QLineEdit* field : m_values)
        normaliseOnLeave(field, numberRule());

    // Keyboard order: reading order, top to bottom and left to right.
    std::vector<QWidget*> order = {m_virtualNumber, m_shortDesc, m_longDesc, m_aliasList,
                                   m_actionDesc};
    order.insert(order.end(), m_types->buttons().begin(), m_types->buttons().end());
    order.insert(order.end(), {m_weight, m_cost, m_rentDay});
    order.insert(order.end(), m_values.begin(), m_values.end());
    order.push_back(m_affectButton);
    order.insert(order.end(), m_extraFlags.begin(), m_extraFlags.end());
    order.insert(order.end(), m_wearFlags.begin(), m_wearFlags.end());
    order.insert(order.end(), {m_ok, m_cancel});
    setKeyboardOrder(order);

    connect(m_ok, &QPushButton::clicked, this, &AddObject::addClicked);
    connect(m_cancel, &QPushButton::clicked, this, &AddObject::cancelClicked);
    offerNextFreeVnum(m_virtualNumber, m_document, world::RecordType::Object);

    // Each field name is tied to its control, with -1 where the name stands for one control; the
    // values share one name and are told apart by index, from 0.
    m_addCheck.addField(world::FieldName::VirtualNumber, -1, m_virtualNumber);
    m_addCheck.addField(world::FieldName::AliasList, -1, m_aliasList);
    m_addCheck.addField(world::FieldName::ShortDesc, -1, m_shortDesc);
    m_addCheck.addField(world::FieldName::LongDesc, -1, m_longDesc);
    m_addCheck.addField(world::FieldName::ActionDesc, -1, m_actionDesc);
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_addCheck.addField(world::FieldName::Values, static_cast<int>(i), m_values[i]);
    m_addCheck.addField(world::FieldName::Weight, -1, m_weight);
    m_addCheck.addField(world::FieldName::Cost, -1, m_cost);
    m_addCheck.addField(world::FieldName::RentDay, -1, m_rentDay);

    // Last, because it writes to the controls made above and selects a type, which sets the
    // captions of the value fields.
    ClearFields();
}

// Puts the window in its empty state: the check is cleared, a default ObjectFields goes through
// setFields(), which also resets m_hidden, and the focus returns to the first field. The target
// set by setTarget() is left as it is.
void AddObject::ClearFields()
{
    m_addCheck.clear();
    setFields(ObjectFields{});
    m_virtualNumber->setFocus();
}

// Pairs each single-line text with its member of ObjectFields. setFields() writes and fields()
// reads through the same list, so a pair added here works in both directions. The long description
// is handled apart because it is another kind of widget, and the values because they are an array.
std::vector<AddObject::TextControl> AddObject::textControls() const
{
    return {{m_virtualNumber, &ObjectFields::virtualNumber},
            {m_aliasList, &ObjectFields::aliasList},
            {m_shortDesc, &ObjectFields::shortDesc},
            {m_actionDesc, &ObjectFields::actionDesc},
            {m_weight, &ObjectFields::weight},
            {m_cost, &ObjectFields::cost},
            {m_rentDay, &ObjectFields::rentDay}};
}

void AddObject::setFields(const ObjectFields& f)
{
    for (const TextControl& text : textControls())
        text.control->setText(fromBytes(f.*text.field));
    for (std::size_t v = 0; v < m_values.size(); ++v)
        m_values[v]->setText(fromBytes(f.values[v]));
    m_longDesc->setPlainText(fromBytes(f.longDesc));
    const std::vector<ObjectType>& types = objectTypes();
    // A type number that is not in the table falls back to the first type, index 0, and fields()
    // then gives that type's number.
    std::size_t type = 0;
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].number == f.typeNumber)
            type = i;
    m_types->select(static_cast<int>(type));
    // Called directly, so that the captions are right whether or not select() changed the
    // selection.
    showTypeCaptions(type);
    setCheckedFlags(extraFlagsTable(), m_extraFlags, f.extraFlags);
    setCheckedFlags(wearFlagsTable(), m_wearFlags, f.wearFlags);
    m_affects->setAffects(f.affects);
    // Only what the window has no control for is kept here. Starting from a fresh ObjectFields
    // drops anything carried over from the record shown before.
    m_hidden = ObjectFields{};
    m_hidden.keptExtraFlags = f.keptExtraFlags;
    m_hidden.keptWearFlags = f.keptWearFlags;
    m_hidden.keptBlocks = f.keptBlocks;
    m_hidden.after = f.after;
}

// Sets where addClicked() sends the record. With a put function the first button shows the
// target's caption; without one it reads Add and the record is inserted in the document.
void AddObject::setTarget(RecordTarget target)
{
    m_target = std::move(target);
    m_addCheck.setWritten(m_target.written);
    m_ok->setText(m_target.put ? m_target.caption : tr("&Add"));
}

// Needs a selected button, as the index is used unchecked; setFields() selects one, and the
// constructor ends by calling it through ClearFields().
const ObjectType& AddObject::selectedType() const
{
    return objectTypes()[static_cast<std::size_t>(m_types->selected())];
}

void AddObject::showTypeCaptions(std::size_t index)
{
    const ObjectType& type = objectTypes()[index];
    for (std::size_t v = 0; v < m_valueLabels.size(); ++v) {
        QLabel* label = m_valueLabels[v];
        label->setText(QString::fromUtf8(type.valueLabels[v]));
        // Only a caption that opens a window looks like it does (the first
        // value's never does).
        if (auto* clickable = qobject_cast<ClickableLabel*>(label))
            clickable->setLooksClickable(type.valueWindows[v] != ValueWindow::None);
    }
}

// The window is given the value's own field along with its table. The choice depends on the type
// selected at the time of the click, so the same caption row can open different windows as the
// type changes.
void AddObject::openValueWindow(std::size_t value)
{
    QLineEdit* field = m_values[value];
    switch (selectedType().valueWindows[value]) {
    case ValueWindow::None:
        break;
    case ValueWindow::SpellList:
        // The spell list also gets the value's index as text: value 2 passes "2".
        m_windows.open(spellListTable(), std::to_string(value), field);
        break;
    case ValueWindow::WeaponTypes:
        m_windows.open(weaponTypesTable(), kWeaponTypesForObject, field, tr("Weapon Types"));
        break;
    case ValueWindow::LiquidTypes:
        m_windows.open(liquidTypesTable(), {}, field);
        break;
    case ValueWindow::ConBV:
        m_windows.open(containerFlagsTable(), {}, field);
        break;
    }
}

ObjectFields AddObject::fields() const
{
    // Starting from m_hidden brings back the kept flags and blocks and the after member; the lines
    // below then fill in the rest from the controls.
    ObjectFields f = m_hidden;
    for (const TextControl& text : textControls())
        f.*text.field = fieldBytes(text.control);
    f.longDesc = fieldBytes(m_longDesc);
    f.typeNumber = selectedType().number;
    f.extraFlags = checkedFlags(extraFlagsTable(), m_extraFlags);
    f.wearFlags = checkedFlags(wearFlagsTable(), m_wearFlags);
    for (std::size_t v = 0; v < m_values.size(); ++v)
        f.values[v] = fieldBytes(m_values[v]);
    f.affects = m_affects->affects();
    return f;
}

void AddObject::addClicked()
{
    // On a refusal the window stays open and nothing is written.
    if (!m_addCheck.mayAdd())
        return;
    // Built before ClearFields() below empties the controls, by the same call the check's lambda
    // makes.
    const std::string record = objectRecord(fields());
    if (m_target.put)
        m_target.put(record);
    else
        m_document.insertRecord(record);
    hide();
    ClearFields();
}

void AddObject::cancelClicked()
{
    ClearFields();
    hide();
}

} // namespace tessary
