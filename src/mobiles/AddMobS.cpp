/*
 * Runs the dialog in which a mobile record is typed in and then added to the document or handed to
 * a target. Controls and MobileFields are tied together by textControls, which both fields and
 * setFields walk, and a record is made by passing fields() to mobileRecord. The dialog is hidden
 * rather than destroyed, so adding and cancelling both end in ClearFields to leave it blank for
 * the next opening. A derived dialog uses the second constructor, which makes the controls but
 * leaves layout and clearing to the derived class.
 */
#include "mobiles/AddMobS.h"

#include "mobiles/MobilePickTables.h"
#include "recorddialog/DocumentHost.h"
#include "recorddialog/NextFreeVnum.h"
#include "widgets/ClickableLabel.h"
#include "widgets/NumberField.h"
#include "widgets/PlatformDialogs.h"
#include "widgets/SharedWindows.h"
#include "widgets/TextBytes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessary {

AddMobS::AddMobS(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
                 QWidget* parent)
    : AddMobS(document, windows, dialogs, QStringLiteral("AddMobS"), tr("Add Mob: Type S"),
              kFlagsForSimpleMobile, parent)
{
    // Layout and clearing stand here and not in the shared constructor, because a derived dialog
    // has to create its own fields before either can run.
    layOut();
    ClearFields();
}

AddMobS::AddMobS(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
                 const QString& name, const QString& title, std::string_view which, QWidget* parent)
    : ModalWindow(parent), m_windows(windows), m_document(document), m_dialogs(dialogs),
      m_which(which),
      m_addCheck(this, document, FileKind::Mobile, [this] { return mobileRecord(fields()); })
{
    setObjectName(name);
    setWindowTitle(title);

    // Widths in characters: numbers, flag letters and dice are short.
    constexpr int number = 7, flags = 12, dice = 10;
    // Each control is made once here and placed later by layOut, so the order of these lines
    // doesn't set the order on screen.
    m_virtualNumber = addField("VirtualNumber", tr("Virtual Number:"), number);
    offerNextFreeVnum(m_virtualNumber, m_document, world::RecordType::Mobile);
    m_aliasList = addField("AliasList", tr("Alias List:"), 0);
    m_shortDesc = addField("ShortDesc", tr("Short Description:"), 0);
    m_longDesc = addField("LongDesc", tr("Long Description:"), 0);
    m_detailedDesc = new QPlainTextEdit(this);
    m_detailedDesc->setObjectName("DetailedDesc");
    // Enter starts a new line; Tab goes on to the next control.
    m_detailedDesc->setTabChangesFocus(true);
    m_detailedDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_detailedDesc->setFixedHeight(m_detailedDesc->fontMetrics().lineSpacing() * 4 + 12);
    auto* detailedCaption = new QLabel(tr("Detailed Description:"), this);
    detailedCaption->setObjectName("DetailedDescLabel");
    detailedCaption->setBuddy(m_detailedDesc);
    // addField makes only single-line fields, so this control's caption is entered by hand;
    // placing the row looks it up in m_captions.
    m_captions[m_detailedDesc] = detailedCaption;

    // The lambdas here and below read their member on a click, not now, so they may name a field
    // that is still being assigned.
    m_actionBV = addField("ActionBV", tr("Action BV:"), flags,
                          [this] { openFlags(mobActionTable(), m_actionBV); });
    m_affectionBV = addField("AffectionBV", tr("Affection BV:"), flags,
                             [this] { openFlags(mobAffectionTable(), m_affectionBV); });
    m_alignment = addField("Alignment", tr("Alignment:"), number);
    m_level = addField("Level", tr("Level:"), number);
    m_thac0 = addField("THAC0", tr("THAC0:"), number);
    m_armorClass = addField("ArmorClass", tr("Armor Class:"), number);
    m_maxHitPoints = addField("MaxHitPoints", tr("Max Hit Points:"), dice);
    m_bareHandDamage = addField("BareHandDamage", tr("Bare Hd Dmg:"), dice);
    m_gold = addField("Gold", tr("Gold:"), number);
    m_experience = addField("Experience", tr("Experience:"), number);
    m_loadPosition = addField("LoadPosition", tr("Load Position:"), number,
                              [this] { askChoice(loadPositionPrompt(), m_loadPosition); });
    m_defaultPosition = addField("DefaultPosition", tr("Default Position:"), number,
                                 [this] { askChoice(defaultPositionPrompt(), m_defaultPosition); });
    m_sex = addField("Sex", tr("Sex:"), number, [this] { askChoice(sexPrompt(), m_sex); });

    const std::pair<world::FieldName, QWidget*> checked[] = {
        {world::FieldName::VirtualNumber, m_virtualNumber},
        {world::FieldName::AliasList, m_aliasList},
        {world::FieldName::ShortDesc, m_shortDesc},
        {world::FieldName::LongDesc, m_longDesc},
        {world::FieldName::DetailedDesc, m_detailedDesc},
        {world::FieldName::ActionBV, m_actionBV},
        {world::FieldName::AffectionBV, m_affectionBV},
        {world::FieldName::Alignment, m_alignment},
        {world::FieldName::Level, m_level},
        {world::FieldName::Thac0, m_thac0},
        {world::FieldName::ArmorClass, m_armorClass},
        {world::FieldName::MaxHitPoints, m_maxHitPoints},
        {world::FieldName::BareHandDamage, m_bareHandDamage},
        {world::FieldName::Gold, m_gold},
        {world::FieldName::Experience, m_experience},
        {world::FieldName::LoadPosition, m_loadPosition},
        {world::FieldName::DefaultPosition, m_defaultPosition},
        {world::FieldName::Sex, m_sex}};
    // The -1 stands for a field without an index; only repeated fields such as the type E extras
    // pass one.
    for (const auto& [fieldName, control] : checked)
        m_addCheck.addField(fieldName, -1, control);

    m_ok = new QPushButton(tr("&Add"), this);
    m_ok->setObjectName("Ok");
    m_cancel = addCancelButton();
    connect(m_ok, &QPushButton::clicked, this, &AddMobS::addClicked);
    connect(m_cancel, &QPushButton::clicked, this, &AddMobS::cancelClicked);

    // The number rules are attached after all the controls exist. Their limits come from one
    // shared table, so a limit is changed there and not here.
    const MobileNumberBounds& bounds = mobileNumberBounds();
    normaliseOnLeave(m_virtualNumber, numberRule(bounds.virtualNumber));
    normaliseOnLeave(m_alignment, numberRule(bounds.alignment));
    normaliseOnLeave(m_level, numberRule(bounds.level));
    normaliseOnLeave(m_thac0, numberRule(bounds.thac0));
    normaliseOnLeave(m_armorClass, numberRule(bounds.armorClass));
    normaliseOnLeave(m_gold, numberRule(bounds.gold));
    normaliseOnChange(m_experience, numberRule(bounds.experience));
    normaliseOnChange(m_sex, numberRule(bounds.sex));
    // Dice fields hold an expression such as 2d6+10 and not a plain number, so they get their own
    // rule.
    for (QLineEdit* field : {m_maxHitPoints, m_bareHandDamage})
        normaliseOnLeave(field, normaliseDice);
}

// Makes a field and its caption and records the pair in m_captions, where the layout code finds
// the caption again. The field gets the given object name and the caption the same name with
// "Label" added: "Level" and "LevelLabel".
QLineEdit* AddMobS::addField(const QString& name, const QString& caption, int characters,
                             std::function<void()> clicked)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    // A width of 0 means no fixed size: the field is at least 48 letters wide and may grow with
    // the window. Otherwise it is exactly as wide as that many zeros, plus 12 pixels for the frame
    // and margins.
    if (characters == 0) // a description line: room for a sentence
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(48, u'x')));
    else
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(characters, u'0')) +
                             12);
    QLabel* label;
    // A click handler turns the caption into a clickable label. It has to be tested before it is
    // moved into the connection, since a moved-from function can't be relied on to be set.
    if (clicked) {
        auto* clickable = new ClickableLabel(caption, this);
        connect(clickable, &ClickableLabel::clicked, this, std::move(clicked));
        label = clickable;
    } else {
        label = new QLabel(caption, this);
    }
    label->setObjectName(name + "Label");
    label->setBuddy(field);
    m_captions[field] = label;
    m_fields.push_back(field);
    return field;
}

// Builds the top part that both dialogs share. The layout has no parent yet; the caller takes it
// over by adding it to its own. The buttons must already exist, as they go into the first row.
QLayout* AddMobS::descriptionRows()
{
    auto* grid = new QGridLayout;
    placeRow(grid, 0, 0, m_virtualNumber);
    QHBoxLayout* buttons = buttonsAtRight(m_ok, m_cancel);
    grid->addLayout(buttons, 0, 2);
    grid->setColumnStretch(2, 1);
    int row = 1;
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_aliasList, m_shortDesc, m_longDesc, m_detailedDesc}) {
        grid->addWidget(captionOf(field), row, 0, Qt::AlignLeft | Qt::AlignTop);
        // The field spans columns 1 and 2. Column 2 takes the stretch, so the descriptions widen
        // with the window while the virtual number beside the buttons keeps its size.
        grid->addWidget(field, row, 1, 1, 2);
        ++row;
    }
    return grid;
}

// Uses two columns, the given one for the caption and the next for the field, so a second block of
// fields has to start at least two columns further on.
void AddMobS::placeRow(QGridLayout* grid, int row, int column, QWidget* field)
{
    grid->addWidget(captionOf(field), row, column);
    grid->addWidget(field, row, column + 1, Qt::AlignLeft);
}

QLabel* AddMobS::diceHint()
{
    auto* hint = new QLabel(QStringLiteral("  x d y + z  "), this);
    hint->setObjectName("DiceHint");
    return hint;
}

void AddMobS::setKeyboardOrder(const std::vector<QWidget*>& order)
{
    // Links each control to the one before it, front to back, because setTabOrder chains correctly
    // only when the pairs come in order. A list of fewer than two controls changes nothing.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void AddMobS::layOut()
{
    // Two columns of numbers under the descriptions; the right one stands
    // level with the first five rows of the left.
    auto* numbers = new QGridLayout;
    numbers->setColumnMinimumWidth(2, 24);
    int row = 0;
    for (QWidget* field : {m_actionBV, m_affectionBV, m_alignment, m_level, m_thac0, m_armorClass})
        placeRow(numbers, row++, 0, field);
    // The hint stands in the field column, directly above the two dice fields it explains.
    numbers->addWidget(diceHint(), row++, 1, Qt::AlignLeft);
    placeRow(numbers, row++, 0, m_maxHitPoints);
    placeRow(numbers, row++, 0, m_bareHandDamage);
    // The right-hand column starts again at the top row. Columns 3 and 4 hold it, 2 is the gap and
    // 5 takes up the spare width.
    row = 0;
    for (QWidget* field : {m_gold, m_experience, m_loadPosition, m_defaultPosition, m_sex})
        placeRow(numbers, row++, 3, field);
    numbers->setColumnStretch(5, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(descriptionRows());
    layout->addSpacing(8);
    layout->addLayout(numbers);
    fixSize();

    // The order given here is the Tab order alone and is independent of the rows above, so a
    // control added to the layout has to be added here as well.
    setKeyboardOrder({m_virtualNumber, m_aliasList,    m_shortDesc,       m_longDesc,
                      m_detailedDesc,  m_actionBV,     m_affectionBV,     m_alignment,
                      m_cancel,        m_ok,           m_level,           m_thac0,
                      m_armorClass,    m_maxHitPoints, m_bareHandDamage,  m_gold,
                      m_experience,    m_loadPosition, m_defaultPosition, m_sex});
}

// setFields is virtual, so in a type E dialog this empties the extra fields too. A call from a
// constructor reaches only the version of the class being constructed, which is why each class
// calls this in its own. m_target isn't touched and stays until the next setTarget.
void AddMobS::ClearFields()
{
    m_addCheck.clear();
    setFields(MobileFields{});
}

// The one list of which control holds which member, used for reading and for writing, so the two
// directions can't drift apart. A new single-line field needs an entry here; the detailed
// description is a different kind of control and is handled separately.
std::vector<AddMobS::TextControl> AddMobS::textControls() const
{
    return {{m_virtualNumber, &MobileFields::virtualNumber},
            {m_aliasList, &MobileFields::aliasList},
            {m_shortDesc, &MobileFields::shortDesc},
            {m_longDesc, &MobileFields::longDesc},
            {m_actionBV, &MobileFields::actionBV},
            {m_affectionBV, &MobileFields::affectionBV},
            {m_alignment, &MobileFields::alignment},
            {m_level, &MobileFields::level},
            {m_thac0, &MobileFields::thac0},
            {m_armorClass, &MobileFields::armorClass},
            {m_maxHitPoints, &MobileFields::maxHitPoints},
            {m_bareHandDamage, &MobileFields::bareHandDamage},
            {m_gold, &MobileFields::gold},
            {m_experience, &MobileFields::experience},
            {m_loadPosition, &MobileFields::loadPosition},
            {m_defaultPosition, &MobileFields::defaultPosition},
            {m_sex, &MobileFields::sex}};
}

MobileFields AddMobS::fields() const
{
    // Starts from a default MobileFields, so members without a control keep their defaults. In the
    // loop, text.field is a pointer to a member, and .* applies it to f.
    MobileFields f;
    for (const TextControl& text : textControls())
        f.*text.field = fieldBytes(text.control);
    f.detailedDesc = fieldBytes(m_detailedDesc);
    // These two have no control in the dialog. They come back as setFields received them, so
    // editing a record doesn't lose them.
    f.keptEspecs = m_hidden.keptEspecs;
    f.after = m_hidden.after;
    return f;
}

void AddMobS::setFields(const MobileFields& f)
{
    for (const TextControl& text : textControls())
        text.control->setText(fromBytes(f.*text.field));
    m_detailedDesc->setPlainText(fromBytes(f.detailedDesc));
    // Resetting first means nothing hidden survives from the mobile shown before; only the two
    // members that fields() returns are then kept.
    m_hidden = MobileFields{};
    m_hidden.keptEspecs = f.keptEspecs;
    m_hidden.after = f.after;
}

// A target with a put function receives the finished record in place of the document, and its
// caption replaces the button's text. A target without one brings back plain adding.
void AddMobS::setTarget(RecordTarget target)
{
    m_target = std::move(target);
    // Reads m_target, not the parameter, which has just been moved from.
    m_addCheck.setWritten(m_target.written);
    m_ok->setText(m_target.put ? m_target.caption : tr("&Add"));
}

void AddMobS::showEvent(QShowEvent* event)
{
    // Each opening starts at the virtual number, not at the button that ended the last.
    m_virtualNumber->setFocus(Qt::OtherFocusReason);
    ModalWindow::showEvent(event);
}

// m_which was fixed at construction and selects the flags for a type S or a type E mobile, so both
// dialogs share the same tables.
void AddMobS::openFlags(const FlagTable& table, QLineEdit* field)
{
    m_windows.open(table, m_which, field);
}

void AddMobS::askChoice(const ChoicePrompt& prompt, QLineEdit* field)
{
    // Cancel answers empty text, which empties the field. The prompt's lines
    // are its own text, not world-file bytes: its line feeds stay line feeds.
    field->setText(m_dialogs.inputPrompt(this, QString::fromUtf8(prompt.title),
                                         QString::fromStdString(promptText(prompt))));
}

void AddMobS::addClicked()
{
    // When the check refuses, the dialog stays open with everything typed still in place.
    if (!m_addCheck.mayAdd())
        return;
    // The record has to be built before ClearFields below, which empties the controls it is read
    // from.
    const std::string record = mobileRecord(fields());
    if (m_target.put)
        m_target.put(record);
    else
        m_document.insertRecord(record);
    hide();
    ClearFields();
}

// Drops what was typed without asking. Clearing matters because the same dialog object is shown
// again later.
void AddMobS::cancelClicked()
{
    hide();
    ClearFields();
}

} // namespace tessary
