/*
 * Collects a room in a form, turns it into record text and passes that to the document or to a
 * target set by the caller. fields() and setFields() translate between the controls and
 * RoomFields; parts without a control travel through m_hidden, and exit details through
 * m_exitDetails. Arrays for exits are indexed by form row, which differs from the direction number
 * used in records. The way-back boxes depend on the exit texts, the target and the document, so
 * updateWayBack() runs after a change to the first two and at each showing.
 */
#include "rooms/FormAddRoom.h"

#include "recorddialog/DocumentHost.h"
#include "recorddialog/NextFreeVnum.h"
#include "rooms/DirX.h"
#include "widgets/FlagBoxes.h"
#include "widgets/KeyActions.h"
#include "widgets/NumberField.h"
#include "widgets/OptionGroup.h"
#include "widgets/TextBytes.h"
#include "world/FormatTables.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <charconv>
#include <optional>

namespace tessary {

namespace {

// A vnum as a number field holds it: digits with an optional minus sign.
std::optional<int> wholeNumber(std::string_view text)
{
    // from_chars takes a leading minus but no plus sign or leading blanks. The end check demands
    // that the whole text was used: "12a" stops at the "a" and yields nothing, as do an empty text
    // and a number too large for int.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The way back of the dialog's exit `row` (in exitDirections() order).
const world::Direction& wayBackOf(std::size_t row)
{
    // A row is not a direction number: row 1 is South, which the server numbers 2. The row
    // therefore goes through exitDirections() first, and the `reverse` found there is again an
    // index into world::directions().
    const world::Direction& way =
        world::directions()[static_cast<std::size_t>(exitDirections()[row].value)];
    return world::directions()[static_cast<std::size_t>(way.reverse)];
}

} // namespace

// The lambda given to m_addCheck reads the controls, which exist only once the constructor body
// has made them, so it must not be called before then. It builds the record afresh at each call.
FormAddRoom::FormAddRoom(DocumentHost& document, QWidget* parent)
    : ModalWindow(parent), m_document(document),
      m_addCheck(this, document, FileKind::World, [this] { return roomRecord(fields()); })
{
    setObjectName("FormAddRoom");
    setWindowTitle(tr("Add Room"));

    auto field = [this](const QString& objectName) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(objectName);
        return edit;
    };
    m_virtualNumber = field("VirtualNumber");
    m_zoneNumber = field("ZoneNumber");
    m_shortDesc = field("ShortDesc");
    m_longDesc = new QPlainTextEdit(this);
    m_longDesc->setObjectName("LongDesc");
    // Enter starts a new line; Tab goes on to the next control.
    m_longDesc->setTabChangesFocus(true);
    m_longDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ok = new QPushButton(tr("&Add"), this);
    m_ok->setObjectName("OK");
    m_cancel = addCancelButton();

    // Captions with their access keys (Alt and the letter reaches the field).
    auto caption = [](const QString& text, QWidget* buddy, QWidget* owner) {
        auto* label = new QLabel(text, owner);
        label->setBuddy(buddy);
        return label;
    };

    // First row: the numbers and the buttons.
    auto* top = new QHBoxLayout;
    top->addWidget(caption(tr("&Virtual Number:"), m_virtualNumber, this));
    top->addWidget(m_virtualNumber);
    top->addSpacing(12);
    top->addWidget(caption(tr("&Zone Number:"), m_zoneNumber, this));
    top->addWidget(m_zoneNumber);
    top->addStretch();
    top->addWidget(m_ok);
    top->addWidget(m_cancel);

    // The room flags, one column in a box.
    auto* flagBox = new QFrame(this);
    flagBox->setFrameShape(QFrame::Box);
    auto* flagGrid = new QGridLayout(flagBox);
    m_flags = addFlagBoxes(roomFlagsTable(), flagBox, flagGrid);
    flagGrid->setRowStretch(flagGrid->rowCount(), 1);

    // The sector types, two columns of five.
    auto* sectorFrame = new QGroupBox(tr("Sector Type"), this);
    sectorFrame->setObjectName("SectorType");
    auto* sectorGrid = new QGridLayout(sectorFrame);
    std::vector<std::string_view> sectorCaptions;
    for (const PickChoice& sector : sectorTypes())
        sectorCaptions.push_back(sector.caption);
    // The buttons are made in the order of sectorTypes(), which lets fields() and setFields() use
    // a button's position as an index into that table.
    m_sector = new OptionGroup(sectorCaptions, kSectorLayout, sectorFrame, sectorGrid);
    sectorGrid->setRowStretch(sectorGrid->rowCount(), 1);

    // The exits, one row each: caption, destination, "X".
    auto* exitsFrame = new QGroupBox(tr("Exits (0 = No Exit)"), this);
    exitsFrame->setObjectName("ExitsFrame");
    auto* exitGrid = new QGridLayout(exitsFrame);
    const auto directions = exitDirections();
    // Matched to exitDirections() by position alone. Reordering one without the other would put a
    // caption, and its access key, beside the wrong exit.
    const std::array<QString, kExitCount> exitCaptions{tr("&North to:"), tr("S&outh to:"),
                                                       tr("&East to:"),  tr("&West to:"),
                                                       tr("&Up to:"),    tr("&Down to:")};
    for (std::size_t i = 0; i < kExitCount; ++i) {
        // The caption is also the stem of the object names: North gives NorthRoom, NorthX and
        // NorthWayBack.
        const QString direction = QString::fromUtf8(directions[i].caption);
        m_exitRooms[i] = field(direction + "Room");
        m_exitButtons[i] = new QPushButton(QStringLiteral("X"), exitsFrame);
        m_exitButtons[i]->setObjectName(direction + "X");
        const int side = m_exitRooms[i]->sizeHint().height();
        m_exitButtons[i]->setFixedSize(side, side);
        const int row = static_cast<int>(i);
        exitGrid->addWidget(caption(exitCaptions[i], m_exitRooms[i], exitsFrame), row, 0);
        exitGrid->addWidget(m_exitRooms[i], row, 1);
        exitGrid->addWidget(m_exitButtons[i], row, 2);
        m_wayBack[i] = new QCheckBox(tr("Also add the way back"), exitsFrame);
        m_wayBack[i]->setObjectName(direction + "WayBack");
        exitGrid->addWidget(m_wayBack[i], row, 3);
        // Runs at every change of the text, not just on leaving the field. Changing 3001 to 3002
        // by way of 300 checks room 300 too; if that room is not in the document, the tick is
        // removed and does not come back by itself.
        connect(m_exitRooms[i], &QLineEdit::textChanged, this, [this, i] { updateWayBack(i); });
        connect(m_exitButtons[i], &QPushButton::clicked, this, [this, i] { openExitDetails(i); });
        onEnter(m_exitRooms[i], [this, i] { openExitDetails(i); });
        normaliseOnLeave(m_exitRooms[i], numberRule(roomNumberBounds().exitRoom));
    }
    // The way backs take the door and key; their description and keywords
    // only when asked, as the other side looks otherwise.
    m_wayBackTexts = new QCheckBox(tr("Way back: copy description and keywords"), exitsFrame);
    m_wayBackTexts->setObjectName("WayBackCopiesTexts");
    exitGrid->addWidget(m_wayBackTexts, static_cast<int>(kExitCount), 3);
    exitGrid->setRowStretch(static_cast<int>(kExitCount) + 1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(flagBox);
    bottom->addWidget(sectorFrame);
    bottom->addWidget(exitsFrame);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(caption(tr("&Short Description:"), m_shortDesc, this));
    nameRow->addWidget(m_shortDesc);
    layout->addLayout(nameRow);
    layout->addWidget(caption(tr("&Long Description:"), m_longDesc, this));
    layout->addWidget(m_longDesc);
    layout->addLayout(bottom);
    fixSize();

    // Keyboard order: the texts, the flags, the sectors, the "X" buttons, the
    // buttons, and last the exit destinations, each followed by its way back
    // (skipped while it is disabled).
    std::vector<QWidget*> order{m_virtualNumber, m_zoneNumber, m_shortDesc, m_longDesc};
    order.insert(order.end(), m_flags.begin(), m_flags.end());
    order.insert(order.end(), m_sector->buttons().begin(), m_sector->buttons().end());
    order.insert(order.end(), m_exitButtons.begin(), m_exitButtons.end());
    order.push_back(m_ok);
    order.push_back(m_cancel);
    for (std::size_t i = 0; i < kExitCount; ++i) {
        order.push_back(m_exitRooms[i]);
        order.push_back(m_wayBack[i]);
    }
    order.push_back(m_wayBackTexts);
    setKeyboardOrder(order);

    // The callback works out the zone number from the virtual number and overwrites what the zone
    // field holds.
    normaliseOnLeave(m_virtualNumber, numberRule(roomNumberBounds().virtualNumber), [this] {
        m_zoneNumber->setText(fromBytes(zoneOfRoom(fieldBytes(m_virtualNumber))));
    });
    normaliseOnLeave(m_zoneNumber, numberRule(roomNumberBounds().zoneNumber));
    connect(m_ok, &QPushButton::clicked, this, &FormAddRoom::addClicked);
    connect(m_cancel, &QPushButton::clicked, this, &FormAddRoom::cancelClicked);
    offerNextFreeVnum(m_virtualNumber, m_document, world::RecordType::Room);

    m_addCheck.addField(world::FieldName::VirtualNumber, -1, m_virtualNumber);
    m_addCheck.addField(world::FieldName::ShortDesc, -1, m_shortDesc);
    m_addCheck.addField(world::FieldName::LongDesc, -1, m_longDesc);
    m_addCheck.addField(world::FieldName::ZoneNumber, -1, m_zoneNumber);
    // Exits are registered under their direction number, not their row, so South in row 1 is
    // registered as 2. The fields above belong to no direction and pass -1.
    for (std::size_t i = 0; i < kExitCount; ++i)
        m_addCheck.addField(world::FieldName::ExitRoom, exitDirections()[i].value, m_exitRooms[i]);

    // Has to come last: it writes to the controls and refreshes the way-back boxes, so all of them
    // must exist by now.
    ClearFields();
}

// Pairs each control with a pointer to its member, so that fields() and setFields() walk one list
// and treat the same texts. A further one-line text needs an entry here and a larger array size.
std::array<FormAddRoom::TextControl, 3> FormAddRoom::textControls() const
{
    return {{{m_virtualNumber, &RoomFields::virtualNumber},
             {m_zoneNumber, &RoomFields::zoneNumber},
             {m_shortDesc, &RoomFields::shortDesc}}};
}

// The target and the caption of the Add button are not reset; they last until the next
// setTarget().
void FormAddRoom::ClearFields()
{
    m_addCheck.clear();
    setFields(RoomFields{});
}

RoomFields FormAddRoom::fields() const
{
    // Starts from the parts that no control shows, then overwrites everything that has one.
    // Starting from an empty RoomFields would lose the kept flags, the kept blocks and `after` of
    // a room that was loaded for editing.
    RoomFields f = m_hidden;
    for (const TextControl& text : textControls())
        f.*text.field = fieldBytes(text.control);
    f.longDesc = fieldBytes(m_longDesc);
    f.flags = checkedFlags(roomFlagsTable(), m_flags);
    f.sector = sectorTypes()[static_cast<std::size_t>(m_sector->selected())].value;
    for (std::size_t i = 0; i < kExitCount; ++i)
        f.exits[i] = {fieldBytes(m_exitRooms[i]), m_exitDetails[i]};
    return f;
}

void FormAddRoom::setFields(const RoomFields& f)
{
    for (const TextControl& text : textControls())
        text.control->setText(fromBytes(f.*text.field));
    m_longDesc->setPlainText(fromBytes(f.longDesc));
    setCheckedFlags(roomFlagsTable(), m_flags, f.flags);
    const std::vector<PickChoice>& sectors = sectorTypes();
    // Index 0 stands when no table entry has the value of f.sector; fields() then returns the
    // value of the first entry.
    int sector = 0;
    for (std::size_t i = 0; i < sectors.size(); ++i)
        if (sectors[i].value == f.sector)
            sector = static_cast<int>(i);
    m_sector->select(sector);
    for (std::size_t i = 0; i < kExitCount; ++i) {
        m_exitRooms[i]->setText(fromBytes(f.exits[i].room));
        m_exitDetails[i] = f.exits[i].details;
        m_wayBack[i]->setChecked(false);
        // setText() signals only a text that differs from the old one, so the box is brought up to
        // date here for an unchanged room number as well.
        updateWayBack(i);
    }
    m_wayBackTexts->setChecked(false);
    // Begins with a blank so that nothing of the previous room is left. Just the three parts
    // without a control are copied; the rest is read back from the controls.
    m_hidden = RoomFields{};
    m_hidden.keptFlags = f.keptFlags;
    m_hidden.keptBlocks = f.keptBlocks;
    m_hidden.after = f.after;
}

// An empty `put` means that the record goes into the document and the button reads Add. The code
// reads m_target from here on, as `target` has been moved from. The boxes are refreshed because a
// target with `put` but no `putWithExits` rules out way backs.
void FormAddRoom::setTarget(RecordTarget target)
{
    m_target = std::move(target);
    m_addCheck.setWritten(m_target.written);
    m_ok->setText(m_target.put ? m_target.caption : tr("&Add"));
    for (std::size_t i = 0; i < kExitCount; ++i)
        updateWayBack(i);
}

// The first reason that applies is the one shown, and an empty `why` means the box may be used.
// The number is tested before the document is asked, so roomSide() gets positive numbers only; 0
// stands for no exit. Disabling also removes the tick, and enabling does not restore it.
void FormAddRoom::updateWayBack(std::size_t direction)
{
    QCheckBox* box = m_wayBack[direction];
    const std::optional<int> room = wholeNumber(fieldBytes(m_exitRooms[direction]));
    QString why;
    if (m_target.put && !m_target.putWithExits)
        why = tr("The way back is added only with a room that is added.");
    else if (!room || *room <= 0)
        why = tr("This exit leads to no room.");
    else if (!m_document.roomSide(*room, wayBackOf(direction).number).inDocument)
        why = tr("Room %1 is not in this document: its way back cannot be added here.").arg(*room);
    box->setEnabled(why.isEmpty());
    box->setToolTip(why);
    if (!why.isEmpty())
        box->setChecked(false);
}

// Each result names the room that receives an exit and holds the text of that exit. If the new
// room 3005 leads north to 3001, the result is an exit south for room 3001 that leads to 3005.
// Nothing is changed in the document here; addClicked() passes the list on.
std::vector<AddedExit> FormAddRoom::wayBackExits(QStringList& refused) const
{
    std::vector<AddedExit> exits;
    const RoomFields f = fields();
    const std::optional<int> self = wholeNumber(f.virtualNumber);
    for (std::size_t i = 0; i < kExitCount; ++i) {
        if (!m_wayBack[i]->isEnabled() || !m_wayBack[i]->isChecked())
            continue;
        const std::optional<int> room = wholeNumber(f.exits[i].room);
        // An exit into the room itself is its own way back.
        if (!room || !self || *room == *self)
            continue;
        const world::Direction& back = wayBackOf(i);
        // Three outcomes follow for that example: if 3001 has no exit south, one is added; if its
        // south exit already leads to 3005, it is skipped silently; if it leads to 3010, it is
        // skipped and a message goes into `refused`.
        const RoomSide side = m_document.roomSide(*room, back.number);
        if (side.exitTo) {
            // Its exit that way is its builder's: nothing changes there.
            if (*side.exitTo != *self)
                refused << tr("Room %1 already has an exit %2 to room %3; its way back was not "
                              "added.")
                               .arg(*room)
                               .arg(QString::fromUtf8(back.name).toLower())
                               .arg(*side.exitTo);
            continue;
        }
        // The destination is the new room's own number as typed, while the details come from the
        // exit on this side, with its texts included only if m_wayBackTexts is ticked.
        RoomExit exit{f.virtualNumber, wayBackDetails(f.exits[i].details,
                                                      m_wayBackTexts->isChecked())};
        exits.push_back({*room, exitBlock(back.number, exit)});
    }
    return exits;
}

void FormAddRoom::showEvent(QShowEvent* event)
{
    // Each opening starts at the virtual number, not at the button that ended the last.
    m_virtualNumber->setFocus(Qt::OtherFocusReason);
    // The document may have gained or lost rooms since the dialog was last up.
    for (std::size_t i = 0; i < kExitCount; ++i)
        updateWayBack(i);
    ModalWindow::showEvent(event);
}

// The window is made at the first use and then reused for all directions, so the connection is
// made just once.
void FormAddRoom::openExitDetails(std::size_t direction)
{
    if (!m_dirX) {
        m_dirX = new DirX(this);
        // Ok marks the details done; they are taken on the next turn of the
        // event loop, while the window is still up.
        connect(m_dirX, &DirX::detailsDone, this, &FormAddRoom::takeExitDetails,
                Qt::QueuedConnection);
    }
    const QString directionName = QString::fromUtf8(exitDirections()[direction].caption);
    // takeExitDetails() runs later from the event queue and is told no direction, so the row has
    // to be remembered here.
    m_openedFor = direction;
    m_dirX->setWhich(directionName);
    m_dirX->setWindowTitle(directionName + tr(" Exit Description"));
    m_dirX->showModal();
}

void FormAddRoom::takeExitDetails()
{
    // Two Ok presses can queue two calls. The first sets the marker to "No", so the second stops
    // here instead of storing the emptied fields over the details just taken.
    if (m_dirX->doneMarker() != QStringLiteral("Yes"))
        return;
    // The details belong to the direction the window was opened for.
    m_exitDetails[m_openedFor] = m_dirX->details();
    m_dirX->hide();
    m_dirX->ClearFields();
    m_dirX->setDoneMarker(QStringLiteral("No"));
}

void FormAddRoom::addClicked()
{
    if (!m_addCheck.mayAdd())
        return;
    // The record and the way backs are both read from the controls, so they are built before
    // ClearFields() below empties them.
    const std::string record = roomRecord(fields());
    QStringList refused;
    std::vector<AddedExit> exits = wayBackExits(refused);
    // With a target, `putWithExits` is used only when there are exits to pass; a room without way
    // backs goes through plain `put`. Without a target, the document takes the record together
    // with the list, even an empty one.
    if (m_target.put && (exits.empty() || !m_target.putWithExits))
        m_target.put(record);
    else if (m_target.put)
        m_target.putWithExits(record, std::move(exits));
    else
        m_document.insertRecordWithExits(record, std::move(exits));
    if (!refused.isEmpty())
        m_document.tell(refused.join(QLatin1Char(' ')));
    ClearFields();
    hide();
}

// Drops what was typed; the document and the target stay as they are.
void FormAddRoom::cancelClicked()
{
    ClearFields();
    hide();
}

} // namespace tessary
