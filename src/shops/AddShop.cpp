/*
 * Runs the window in which a shop record is filled in, for a new shop or for a target set from
 * outside. The controls are the only store of what is typed: setFields writes a ShopFields into
 * them, fields() reads one back, and shopRecord turns that into the record's text. The three lists
 * grow through their entry fields, which tidy an entry before it goes in. Add passes the record on
 * once m_addCheck agrees; Add and Cancel both end by hiding the window and emptying it for the
 * next use.
 */
#include "shops/AddShop.h"

#include "objects/ObjectRecord.h"
#include "recorddialog/DocumentHost.h"
#include "recorddialog/NextFreeVnum.h"
#include "shops/ObjType.h"
#include "shops/ShopPickTables.h"
#include "widgets/ClickableLabel.h"
#include "widgets/KeyActions.h"
#include "widgets/NumberField.h"
#include "widgets/PlatformDialogs.h"
#include "widgets/SharedWindows.h"
#include "widgets/TextBytes.h"
#include "widgets/Twips.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace tessary {

namespace {

// Reads the entries from top to bottom, in the order they go into the record.
std::vector<std::string> entriesOf(const QListWidget* list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list->count(); ++i)
        entries.push_back(toBytes(list->item(i)->text()));
    return entries;
}

// Adds `entry` to a sorted list unless an entry of the same canonical form
// is there.
void addEntry(QListWidget* list, const std::string& entry)
{
    // The list widget holds the only copy of its entries, so they are read afresh to find the
    // place. No place means the entry is not added.
    if (const auto place = listPlace(entriesOf(list), entry))
        list->insertItem(static_cast<int>(*place), fromBytes(entry));
}

} // namespace

// The function given to m_addCheck reads the controls through fields(), so it can be called only
// once they have all been made. ClearFields therefore comes last.
AddShop::AddShop(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
                 QWidget* parent)
    : ModalWindow(parent), m_document(document), m_windows(windows), m_dialogs(dialogs),
      m_addCheck(this, document, FileKind::Shop, [this] { return shopRecord(fields()); })
{
    setObjectName("AddShop");
    setWindowTitle(tr("Add Shop"));

    auto lineField = [this](const char* name, int widthTwips) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setFixedWidth(twips(widthTwips));
        return field;
    };
    auto caption = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setBuddy(buddy);
        return label;
    };
    auto clickable = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* label = new ClickableLabel(text, this);
        label->setObjectName(name);
        label->setBuddy(buddy);
        return label;
    };
    auto list = [this](const char* name, int widthTwips) {
        auto* box = new QListWidget(this);
        box->setObjectName(name);
        box->setFixedSize(twips(widthTwips), twips(1005));
        // takeItem gives up the list's ownership of the item, so it has to be deleted here.
        connect(box, &QListWidget::itemDoubleClicked, box,
                [box](QListWidgetItem* item) { delete box->takeItem(box->row(item)); });
        box->installEventFilter(this); // Delete removes the selected entry
        return box;
    };
    // The add actions belong to buttons that are never shown; Enter in the
    // entry field presses them.
    auto hiddenAdd = [this](const char* name, QLineEdit* field, void (AddShop::*action)()) {
        auto* button = new QPushButton(tr("Add"), this);
        button->setObjectName(name);
        button->hide();
        connect(button, &QPushButton::clicked, this, action);
        // Enter goes through the button's click, so the field and the button share one path to the
        // add action.
        onEnter(field, [button] { button->click(); });
    };

    // The three lists side by side, each under its entry field.
    m_newItem = lineField("NewItem", 1455);
    m_items = list("Items", 1455);
    // The buying list is wide enough for the longest type name (LIQ CONTAINER).
    int buyingWidth = twips(1455);
    // Starts from the usual width and grows to fit each type's name in the window's font, with 12
    // pixels to spare.
    for (const ObjectType& type : objectTypes())
        buyingWidth =
            std::max(buyingWidth, fontMetrics().horizontalAdvance(fromBytes(type.serverName)) + 12);
    m_newBuying = lineField("NewBuying", 1455);
    m_newBuying->setFixedWidth(buyingWidth);
    m_itemsBuying = list("ItemsBuying", 1455);
    // Replaces only the width that list() fixed; the height stays equal to that of the other two
    // lists.
    m_itemsBuying->setFixedWidth(buyingWidth);
    m_newRoom = lineField("NewRoom", 1350);
    m_rooms = list("Rooms", 1350);
    hiddenAdd("AddNewItem", m_newItem, &AddShop::addItem);
    hiddenAdd("Command1", m_newBuying, &AddShop::addBuyType);
    hiddenAdd("Command2", m_newRoom, &AddShop::addRoom);

    auto* itemType = clickable("Label22", tr("Item Type:"), m_newBuying);
    connect(itemType, &ClickableLabel::clicked, this, &AddShop::openObjType);
    auto* removeHint = new QLabel(tr("(Dbl-Click to remove)"), this);
    removeHint->setObjectName("Label5");

    auto* lists = new QGridLayout;
    // Each group takes two columns, captions on the left and controls on the right, so the groups
    // start at columns 0, 2 and 4.
    auto addGroup = [lists](int column, QLabel* fieldCaption, QLineEdit* field, QLabel* listCaption,
                            QListWidget* box) {
        lists->addWidget(fieldCaption, 0, column, Qt::AlignRight);
        lists->addWidget(field, 0, column + 1);
        lists->addWidget(listCaption, 1, column, Qt::AlignRight | Qt::AlignTop);
        lists->addWidget(box, 1, column + 1);
    };
    addGroup(0, caption("Label1", tr("Item VNum:"), m_newItem), m_newItem,
             caption("Label2", tr("Selling List:"), m_items), m_items);
    addGroup(2, itemType, m_newBuying, caption("Label21", tr("Buying List:"), m_itemsBuying),
             m_itemsBuying);
    addGroup(4, caption("Label23", tr("Room VNum:"), m_newRoom), m_newRoom,
             caption("Label24", tr("Room List:"), m_rooms), m_rooms);
    lists->addWidget(removeHint, 2, 3, Qt::AlignHCenter);
    // Column 6 is empty and takes the width left over, which keeps the three groups together at
    // the left.
    lists->setColumnStretch(6, 1);

    // The numbers, one under the other.
    m_shopNo = lineField("ShopNo", 735);
    m_sellProfit = lineField("SellProfit", 735);
    m_buyingProfit = lineField("BuyingProfit", 735);
    m_temper = lineField("Temper", 735);
    m_shopBV = lineField("ShopBV", 735);
    m_keeper = lineField("Keeper", 735);
    m_withWhoBV = lineField("WithWhoBV", 735);
    // One name for each element of m_hours, in start and end pairs. The loop runs over m_hours, so
    // this array must be at least as long.
    const char* hourNames[] = {"Start1", "End1", "Start2", "End2"};
    for (std::size_t i = 0; i < m_hours.size(); ++i)
        m_hours[i] = lineField(hourNames[i], 735);

    auto* temper = clickable("Label14", tr("Temper:"), m_temper);
    connect(temper, &ClickableLabel::clicked, this, &AddShop::askTemper);
    auto* shopBV = clickable("Label15", tr("Shop BV:"), m_shopBV);
    connect(shopBV, &ClickableLabel::clicked, this,
            [this] { m_windows.open(shopFlagsTable(), {}, m_shopBV); });
    auto* withWho = clickable("Label20", tr("With Who BV:"), m_withWhoBV);
    connect(withWho, &ClickableLabel::clicked, this,
            [this] { m_windows.open(withWhoFlagsTable(), {}, m_withWhoBV); });

    auto* numbers = new QFormLayout;
    numbers->setLabelAlignment(Qt::AlignRight);
    numbers->addRow(caption("Label25", tr("Shop Number:"), m_shopNo), m_shopNo);
    numbers->addRow(caption("Label3", tr("Selling Profit:"), m_sellProfit), m_sellProfit);
    numbers->addRow(caption("Label4", tr("Buying Profit:"), m_buyingProfit), m_buyingProfit);
    numbers->addRow(temper, m_temper);
    numbers->addRow(shopBV, m_shopBV);
    numbers->addRow(caption("Label26", tr("Keeper VNum:"), m_keeper), m_keeper);
    numbers->addRow(withWho, m_withWhoBV);
    numbers->addRow(caption("Label16", tr("Start Time 1:"), m_hours[0]), m_hours[0]);
    numbers->addRow(caption("Label17", tr("End Time 1:"), m_hours[1]), m_hours[1]);
    numbers->addRow(caption("Label18", tr("Start Time 2:"), m_hours[2]), m_hours[2]);
    numbers->addRow(caption("Label19", tr("End Time 2:"), m_hours[3]), m_hours[3]);

    // The messages under their heading.
    auto* heading = new QLabel(tr("Messages"), this);
    heading->setObjectName("Label6");
    heading->setAlignment(Qt::AlignHCenter);
    auto* line = new QFrame(this);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The captions follow the order of ShopFields::messages, because row i is read into and filled
    // from messages[i]. They are only marked for translation here; tr() looks them up when the
    // rows are made.
    const char* messageCaptions[kShopMessages] = {
        QT_TR_NOOP("Doesn't Exist - Buying:"), QT_TR_NOOP("Doesn't Exist - Selling:"),
        QT_TR_NOOP("Shop Doesn't Buy Item:"),  QT_TR_NOOP("Can't Afford - Shop:"),
        QT_TR_NOOP("Can't Afford - Player:"),  QT_TR_NOOP("Successful - Buying:"),
        QT_TR_NOOP("Successful - Selling:")};
    auto* messages = new QFormLayout;
    messages->setLabelAlignment(Qt::AlignRight);
    messages->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (std::size_t i = 0; i < kShopMessages; ++i) {
        const QByteArray name = "Text" + QByteArray::number(static_cast<int>(i + 1));
        // The seven captions become Label7 to Label13, just short of the temper caption's Label14.
        const QByteArray labelName = "Label" + QByteArray::number(static_cast<int>(i + 7));
        m_messages[i] = new QLineEdit(this);
        m_messages[i]->setObjectName(name);
        m_messages[i]->setMinimumWidth(twips(2655));
        messages->addRow(caption(labelName.constData(), tr(messageCaptions[i]), m_messages[i]),
                         m_messages[i]);
    }

    m_ok = new QPushButton(tr("&Add"), this);
    m_ok->setObjectName("Ok");
    m_cancel = addCancelButton();
    QHBoxLayout* buttons = buttonsAtRight(m_ok, m_cancel);

    auto* right = new QVBoxLayout;
    right->addWidget(heading);
    right->addWidget(line);
    right->addLayout(messages);
    right->addStretch();
    right->addLayout(buttons);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(numbers);
    bottom->addSpacing(24);
    bottom->addLayout(right, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    fixSize();

    // Number fields, each normalised from its own text on leaving.
    normaliseOnLeave(m_shopNo, numberRule(shopVnumBounds()));
    normaliseOnLeave(m_keeper, numberRule(shopVnumBounds()));
    normaliseOnLeave(m_sellProfit, numberRule(profitBounds()));
    normaliseOnLeave(m_buyingProfit, numberRule(profitBounds()));
    normaliseOnLeave(m_temper, numberRule(temperBounds()));
    normaliseOnLeave(m_shopBV, numberRule(shopFlagsBounds()));
    normaliseOnLeave(m_withWhoBV, numberRule(shopFlagsBounds()));
    for (QLineEdit* hour : m_hours)
        normaliseOnLeave(hour, numberRule(shopHourBounds()));

    // The keyboard goes through each entry field and its list, then down the numbers and the
    // hours, then the messages, and last the buttons. A new control has to be put in here as well
    // as in the layout.
    std::vector<QWidget*> order = {m_newItem, m_items,  m_newBuying,  m_itemsBuying,  m_newRoom,
                                   m_rooms,   m_shopNo, m_sellProfit, m_buyingProfit, m_temper,
                                   m_shopBV,  m_keeper, m_withWhoBV};
    order.insert(order.end(), m_hours.begin(), m_hours.end());
    order.insert(order.end(), m_messages.begin(), m_messages.end());
    order.insert(order.end(), {m_ok, m_cancel});
    setKeyboardOrder(order);

    connect(m_ok, &QPushButton::clicked, this, &AddShop::addClicked);
    connect(m_cancel, &QPushButton::clicked, this, &AddShop::cancelClicked);
    offerNextFreeVnum(m_shopNo, m_document, world::RecordType::Shop);

    // Ties each part of the record to the control that shows it. The second argument is the
    // position within a repeated field: 0 and up for the messages and hours, -1 for a field that
    // occurs once.
    m_addCheck.addField(world::FieldName::ShopNumber, -1, m_shopNo);
    m_addCheck.addField(world::FieldName::SellProfit, -1, m_sellProfit);
    m_addCheck.addField(world::FieldName::BuyProfit, -1, m_buyingProfit);
    for (std::size_t i = 0; i < m_messages.size(); ++i)
        m_addCheck.addField(world::FieldName::Messages, static_cast<int>(i), m_messages[i]);
    m_addCheck.addField(world::FieldName::Temper, -1, m_temper);
    m_addCheck.addField(world::FieldName::ShopFlags, -1, m_shopBV);
    m_addCheck.addField(world::FieldName::Keeper, -1, m_keeper);
    m_addCheck.addField(world::FieldName::WithWho, -1, m_withWhoBV);
    for (std::size_t i = 0; i < m_hours.size(); ++i)
        m_addCheck.addField(world::FieldName::Hours, static_cast<int>(i), m_hours[i]);

    ClearFields();
}

// Puts the window back to the values of a fresh ShopFields. The constructor and both ways of
// closing use it, so an opening never starts with the last shop's text.
void AddShop::ClearFields()
{
    m_addCheck.clear();
    setFields(ShopFields{});
}

// Pairs each single-value control with its member of ShopFields. fields() and setFields() both go
// through this table, so a new number field needs one row here to be read and written alike.
std::vector<AddShop::TextControl> AddShop::textControls() const
{
    return {{m_shopNo, &ShopFields::shopNumber},      {m_sellProfit, &ShopFields::sellProfit},
            {m_buyingProfit, &ShopFields::buyProfit}, {m_temper, &ShopFields::temper},
            {m_shopBV, &ShopFields::shopFlags},       {m_keeper, &ShopFields::keeper},
            {m_withWhoBV, &ShopFields::withWho}};
}

// The same kind of table for the lists, whose members hold several entries each.
std::vector<AddShop::ListControl> AddShop::listControls() const
{
    return {{m_items, &ShopFields::products},
            {m_itemsBuying, &ShopFields::buyTypes},
            {m_rooms, &ShopFields::rooms}};
}

// Builds the shop from what the controls show now; nothing is cached, so a call after ClearFields
// gives the defaults.
ShopFields AddShop::fields() const
{
    ShopFields f;
    for (const TextControl& text : textControls())
        f.*text.field = fieldBytes(text.control);
    for (const ListControl& list : listControls())
        f.*list.field = entriesOf(list.control);
    for (std::size_t i = 0; i < kShopMessages; ++i)
        f.messages[i] = fieldBytes(m_messages[i]);
    for (std::size_t i = 0; i < m_hours.size(); ++i)
        f.hours[i] = fieldBytes(m_hours[i]);
    // This part has no control in the window. It comes from what setFields kept, so that it
    // survives an edit of an existing shop.
    f.after = m_hidden.after;
    return f;
}

void AddShop::setFields(const ShopFields& f)
{
    // The entry fields are not part of a shop, so a half-typed entry is dropped whenever another
    // one is shown.
    for (QLineEdit* field : {m_newItem, m_newBuying, m_newRoom})
        field->clear();
    for (const TextControl& text : textControls())
        text.control->setText(fromBytes(f.*text.field));
    for (const ListControl& list : listControls()) {
        list.control->clear();
        // Entries are shown as the shop has them, in its own order; addEntry's search for a place
        // is not used here.
        for (const std::string& entry : f.*list.field)
            list.control->addItem(fromBytes(entry));
    }
    for (std::size_t i = 0; i < kShopMessages; ++i)
        m_messages[i]->setText(fromBytes(f.messages[i]));
    for (std::size_t i = 0; i < m_hours.size(); ++i)
        m_hours[i]->setText(fromBytes(f.hours[i]));
    // Starting from an empty ShopFields keeps the previous shop's hidden part from reaching this
    // one.
    m_hidden = ShopFields{};
    m_hidden.after = f.after;
}

// Chooses where addClicked sends the record: to the target's put function if it has one, else into
// the document as a new record. Closing the window does not reset the target, so it holds until
// this is called again.
void AddShop::setTarget(RecordTarget target)
{
    m_target = std::move(target);
    // Reads m_target, since the parameter has just been moved from.
    m_addCheck.setWritten(m_target.written);
    m_ok->setText(m_target.put ? m_target.caption : tr("&Add"));
}

void AddShop::showEvent(QShowEvent* event)
{
    // Each opening starts at the first entry field.
    m_newItem->setFocus(Qt::OtherFocusReason);
    ModalWindow::showEvent(event);
}

// Sees the events of the three lists, which install it in the constructor.
bool AddShop::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QListWidget*>(watched);
    if (box && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // The current item can be one that is not selected, so both are checked before it is
        // removed.
        if (QListWidgetItem* item = box->currentItem(); item && item->isSelected())
            delete box->takeItem(box->row(item));
        // The Delete key stops here even when nothing was removed.
        return true;
    }
    return ModalWindow::eventFilter(watched, event);
}

// Brings the number within its bounds in the field first, so that the list gets the tidied text
// and the builder sees what was added.
void AddShop::addVnum(QLineEdit* field, QListWidget* list)
{
    normaliseField(field, numberRule(shopVnumBounds()));
    addEntry(list, fieldBytes(field));
    // The next number typed replaces this one.
    field->selectAll();
}

void AddShop::addItem()
{
    addVnum(m_newItem, m_items);
}

void AddShop::addRoom()
{
    addVnum(m_newRoom, m_rooms);
}

// Writes the typed text back in its canonical form and looks up the type it names. The list gets
// the name that was found, not the text typed; text that names no type adds nothing. The field is
// emptied either way, unlike the number fields, which keep their text selected.
void AddShop::addBuyType()
{
    m_newBuying->setText(fromBytes(canonicalEntry(fieldBytes(m_newBuying))));
    if (const auto name = buyTypeName(fieldBytes(m_newBuying)))
        addEntry(m_itemsBuying, *name);
    m_newBuying->clear();
}

void AddShop::openObjType()
{
    // The window is made at the first click and kept as a child of this one. Connecting in the
    // same block makes the connection once; done at each opening, one choice would call addBuyType
    // several times.
    if (!m_objType) {
        m_objType = new ObjType(this);
        connect(m_objType, &ObjType::chosen, this, [this](const QString& name) {
            // A picked name takes the same way as a typed one, so both get the same lookup and the
            // same check for an entry already there.
            m_newBuying->setText(name);
            addBuyType();
        });
    }
    m_objType->showModal();
}

void AddShop::askTemper()
{
    QStringList lines;
    for (const std::string& line : temperLegend())
        lines << fromBytes(line);
    m_temper->setText(m_dialogs.inputPrompt(this, tr("Shopkeeper's Temper"), lines.join('\n')));
}

void AddShop::addClicked()
{
    // A refusal leaves the window open with its fields untouched, so the builder can correct them
    // and press the button again.
    if (!m_addCheck.mayAdd())
        return;
    // The record is built while the controls still hold the shop; ClearFields below empties them.
    const std::string record = shopRecord(fields());
    if (m_target.put)
        m_target.put(record);
    else
        m_document.insertRecord(record);
    hide();
    ClearFields();
}

// Ends as a successful Add does but hands no record on, so whatever was typed is dropped.
void AddShop::cancelClicked()
{
    hide();
    ClearFields();
}

} // namespace tessary
