#include "rooms/FormAddRoom.h"

#include "common/DocumentHost.h"
#include "common/FlagBoxes.h"
#include "common/KeyActions.h"
#include "common/NextFreeVnum.h"
#include "common/NumberField.h"
#include "common/OptionGroup.h"
#include "common/TextBytes.h"
#include "rooms/DirX.h"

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

namespace tessary {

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
    m_sector = new OptionGroup(sectorCaptions, kSectorLayout, sectorFrame, sectorGrid);
    sectorGrid->setRowStretch(sectorGrid->rowCount(), 1);

    // The exits, one row each: caption, destination, "X".
    auto* exitsFrame = new QGroupBox(tr("Exits (0 = No Exit)"), this);
    exitsFrame->setObjectName("ExitsFrame");
    auto* exitGrid = new QGridLayout(exitsFrame);
    const auto directions = exitDirections();
    const std::array<QString, kExitCount> exitCaptions{tr("&North to:"), tr("S&outh to:"),
                                                       tr("&East to:"),  tr("&West to:"),
                                                       tr("&Up to:"),    tr("&Down to:")};
    for (std::size_t i = 0; i < kExitCount; ++i) {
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
        connect(m_exitButtons[i], &QPushButton::clicked, this, [this, i] { openExitDetails(i); });
        onEnter(m_exitRooms[i], [this, i] { openExitDetails(i); });
        normaliseOnLeave(m_exitRooms[i], numberRule(roomNumberBounds().exitRoom));
    }
    exitGrid->setRowStretch(static_cast<int>(kExitCount), 1);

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
    // buttons, and last the exit destinations.
    std::vector<QWidget*> order{m_virtualNumber, m_zoneNumber, m_shortDesc, m_longDesc};
    order.insert(order.end(), m_flags.begin(), m_flags.end());
    order.insert(order.end(), m_sector->buttons().begin(), m_sector->buttons().end());
    order.insert(order.end(), m_exitButtons.begin(), m_exitButtons.end());
    order.push_back(m_ok);
    order.push_back(m_cancel);
    order.insert(order.end(), m_exitRooms.begin(), m_exitRooms.end());
    setKeyboardOrder(order);

    normaliseOnLeave(m_virtualNumber, numberRule(roomNumberBounds().virtualNumber), [this] {
        m_zoneNumber->setText(fromBytes(zoneOfRoom(fieldBytes(m_virtualNumber))));
    });
    normaliseOnLeave(m_zoneNumber, numberRule(roomNumberBounds().zoneNumber));
    connect(m_ok, &QPushButton::clicked, this, &FormAddRoom::addClicked);
    connect(m_cancel, &QPushButton::clicked, this, &FormAddRoom::cancelClicked);
    offerNextFreeVnum(m_virtualNumber, m_document, world::RecordType::Room);

    m_addCheck.addField("virtualNumber", -1, m_virtualNumber);
    m_addCheck.addField("shortDesc", -1, m_shortDesc);
    m_addCheck.addField("longDesc", -1, m_longDesc);
    m_addCheck.addField("zoneNumber", -1, m_zoneNumber);
    for (std::size_t i = 0; i < kExitCount; ++i)
        m_addCheck.addField("exit.room", exitDirections()[i].value, m_exitRooms[i]);

    ClearFields();
}

std::array<FormAddRoom::TextControl, 3> FormAddRoom::textControls() const
{
    return {{{m_virtualNumber, &RoomFields::virtualNumber},
             {m_zoneNumber, &RoomFields::zoneNumber},
             {m_shortDesc, &RoomFields::shortDesc}}};
}

void FormAddRoom::ClearFields()
{
    m_addCheck.clear();
    setFields(RoomFields{});
}

RoomFields FormAddRoom::fields() const
{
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
    int sector = 0;
    for (std::size_t i = 0; i < sectors.size(); ++i)
        if (sectors[i].value == f.sector)
            sector = static_cast<int>(i);
    m_sector->select(sector);
    for (std::size_t i = 0; i < kExitCount; ++i) {
        m_exitRooms[i]->setText(fromBytes(f.exits[i].room));
        m_exitDetails[i] = f.exits[i].details;
    }
    m_hidden = RoomFields{};
    m_hidden.keptFlags = f.keptFlags;
    m_hidden.keptBlocks = f.keptBlocks;
    m_hidden.after = f.after;
}

void FormAddRoom::setTarget(RecordTarget target)
{
    m_target = std::move(target);
    m_ok->setText(m_target.put ? m_target.caption : tr("&Add"));
}

void FormAddRoom::showEvent(QShowEvent* event)
{
    // Each opening starts at the virtual number, not at the button that ended the last.
    m_virtualNumber->setFocus(Qt::OtherFocusReason);
    ModalWindow::showEvent(event);
}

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
    m_openedFor = direction;
    m_dirX->setWhich(directionName);
    m_dirX->setWindowTitle(directionName + tr(" Exit Description"));
    m_dirX->showModal();
}

void FormAddRoom::takeExitDetails()
{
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
    const std::string record = roomRecord(fields());
    if (m_target.put)
        m_target.put(record);
    else
        m_document.insertRecord(record);
    ClearFields();
    hide();
}

void FormAddRoom::cancelClicked()
{
    ClearFields();
    hide();
}

} // namespace tessary
