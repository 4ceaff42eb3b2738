#include "rooms/AddZoneCmd.h"

#include "recorddialog/DocumentHost.h"
#include "rooms/ExitPickTables.h"
#include "rooms/LocationTable.h"
#include "widgets/ClickableLabel.h"
#include "widgets/NumberField.h"
#include "widgets/OptionGroup.h"
#include "widgets/PlatformDialogs.h"
#include "widgets/SharedWindows.h"
#include "widgets/TextBytes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessary {

AddZoneCmd::AddZoneCmd(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
                       QWidget* parent)
    : ModalWindow(parent), m_document(document), m_windows(windows), m_dialogs(dialogs)
{
    setObjectName("AddZoneCmd");
    setWindowTitle(tr("Add Zone Command"));

    // The kinds, one column in a frame at the left.
    auto* frame = new QGroupBox(tr("Zone Command"), this);
    frame->setObjectName("Frame1");
    auto* kindGrid = new QGridLayout(frame);
    const std::vector<ZoneCommandKind>& kinds = zoneCommandKinds();
    std::vector<std::string_view> captions;
    for (const ZoneCommandKind& kind : kinds)
        captions.push_back(kind.caption);
    m_kinds = new OptionGroup(captions, kZoneCommandLayout, frame, kindGrid);
    kindGrid->setRowStretch(kindGrid->rowCount(), 1);

    m_ok = new QPushButton(tr("&Add"), this);
    m_ok->setObjectName("Ok");
    m_cancel = addCancelButton();
    QHBoxLayout* buttons = buttonsAtRight(m_ok, m_cancel);

    // The four fields with their captions. A caption that some kind lets open
    // a picker responds to a click; Label1 never does. Each caption is as wide as the widest any
    // kind gives, so the window keeps its size when the kind changes.
    int captionWidth = 0;
    auto widen = [&](std::string_view caption) {
        captionWidth =
            std::max(captionWidth, fontMetrics().horizontalAdvance(QString::fromUtf8(caption)));
    };
    std::for_each(kZoneCommandStartLabels.begin(), kZoneCommandStartLabels.end(), widen);
    for (const ZoneCommandKind& kind : kinds)
        std::for_each(kind.labels.begin(), kind.labels.end(), widen);
    auto* fieldGrid = new QGridLayout;
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        const QString startCaption = QString::fromUtf8(kZoneCommandStartLabels[i]);
        const bool opensForSomeKind =
            std::any_of(kinds.begin(), kinds.end(), [i](const ZoneCommandKind& kind) {
                return kind.pickers[i] != ZoneCommandPicker::None;
            });
        QLabel* label;
        if (!opensForSomeKind) {
            label = new QLabel(startCaption, this);
        } else {
            auto* clickable = new ClickableLabel(startCaption, this);
            connect(clickable, &ClickableLabel::clicked, this, [this, i] { openPicker(i); });
            label = clickable;
        }
        label->setObjectName(QStringLiteral("Label%1").arg(i));
        label->setMinimumWidth(captionWidth + 4);
        auto* text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("Text%1").arg(i));
        text->setFixedWidth(text->fontMetrics().horizontalAdvance(QString(8, u'0')) + 12);
        label->setBuddy(text);
        const int row = static_cast<int>(i);
        fieldGrid->addWidget(label, row, 0);
        fieldGrid->addWidget(text, row, 1);
        m_labels[i] = label;
        m_texts[i] = text;
    }
    // Beside the if-flag, what 1 means: on a zone's first command (nothing
    // ran before it) the server never runs a command of if-flag 1.
    auto* ifFlagHint = new QLabel(tr("1: only if the command before it ran"), this);
    ifFlagHint->setObjectName("IfFlagHint");
    fieldGrid->addWidget(ifFlagHint, 0, 2);
    markPickers(kinds.front());
    // Give and Remove hide the fourth row; the rows above stay where they are.
    for (QWidget* w : {static_cast<QWidget*>(m_labels[3]), static_cast<QWidget*>(m_texts[3])}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addSpacing(8);
    right->addLayout(fieldGrid);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addSpacing(8);
    layout->addLayout(right);
    fixSize();

    // Keyboard order: the kinds, the four fields, Add, Cancel.
    std::vector<QWidget*> order(m_kinds->buttons().begin(), m_kinds->buttons().end());
    order.insert(order.end(), m_texts.begin(), m_texts.end());
    order.insert(order.end(), {m_ok, m_cancel});
    setKeyboardOrder(order);

    // The if-flag is read when it is left; the arguments stay numbers at
    // every change, whoever makes it.
    normaliseOnLeave(m_texts[0], normaliseIfFlag);
    for (std::size_t i = 1; i < m_texts.size(); ++i)
        normaliseOnChange(m_texts[i], normaliseZoneArgument);

    // A click on a kind shows its captions, even on the kind already chosen
    // (a new window's captions are not yet any kind's).
    connect(m_kinds, &OptionGroup::selectedChanged, this, &AddZoneCmd::showKind);
    const auto& kindButtons = m_kinds->buttons();
    for (std::size_t i = 0; i < kindButtons.size(); ++i)
        connect(kindButtons[i], &QRadioButton::clicked, this,
                [this, i] { showKind(static_cast<int>(i)); });
    connect(m_ok, &QPushButton::clicked, this, &AddZoneCmd::addClicked);
    connect(m_cancel, &QPushButton::clicked, this, &AddZoneCmd::cancelClicked);

    ClearFields();
}

void AddZoneCmd::ClearFields()
{
    setFields(ZoneCommandFields{});
}

void AddZoneCmd::setFields(const ZoneCommandFields& f)
{
    const std::vector<ZoneCommandKind>& kinds = zoneCommandKinds();
    int kind = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].letter == f.letter)
            kind = static_cast<int>(i);
    m_kinds->select(kind);
    m_texts[0]->setText(fromBytes(f.ifFlag));
    for (std::size_t i = 0; i < f.arguments.size(); ++i)
        m_texts[i + 1]->setText(fromBytes(f.arguments[i]));
    m_hidden = ZoneCommandFields{};
    m_hidden.comment = f.comment;
    m_hidden.after = f.after;
}

void AddZoneCmd::setTarget(RecordTarget target)
{
    m_target = std::move(target);
    m_ok->setText(m_target.put ? m_target.caption : tr("&Add"));
}

ZoneCommandFields AddZoneCmd::fields() const
{
    ZoneCommandFields f = m_hidden;
    f.letter = selectedKind().letter;
    f.ifFlag = fieldBytes(m_texts[0]);
    for (std::size_t i = 0; i < f.arguments.size(); ++i)
        f.arguments[i] = fieldBytes(m_texts[i + 1]);
    return f;
}

void AddZoneCmd::showEvent(QShowEvent* event)
{
    // Each opening starts at the kinds, not at the button that ended the last.
    m_kinds->buttons()[static_cast<std::size_t>(m_kinds->selected())]->setFocus(
        Qt::OtherFocusReason);
    ModalWindow::showEvent(event);
}

const ZoneCommandKind& AddZoneCmd::selectedKind() const
{
    return zoneCommandKinds()[static_cast<std::size_t>(m_kinds->selected())];
}

void AddZoneCmd::showKind(int index)
{
    const ZoneCommandKind& kind = zoneCommandKinds()[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(QString::fromUtf8(kind.labels[i]));
    markPickers(kind);
    m_labels[3]->setVisible(kind.fourthNumber());
    m_texts[3]->setVisible(kind.fourthNumber());
}

void AddZoneCmd::markPickers(const ZoneCommandKind& kind)
{
    // Only a caption that opens something for this kind looks like it does.
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        if (auto* clickable = qobject_cast<ClickableLabel*>(m_labels[i]))
            clickable->setLooksClickable(kind.pickers[i] != ZoneCommandPicker::None);
}

void AddZoneCmd::openPicker(std::size_t label)
{
    QLineEdit* field = m_texts[label];
    switch (selectedKind().pickers[label]) {
    case ZoneCommandPicker::None:
        break;
    case ZoneCommandPicker::IfFlagPrompt:
        field->setText(m_dialogs.inputPrompt(this, QString::fromUtf8(kIfFlagTitle),
                                             QString::fromUtf8(kIfFlagPrompt)));
        break;
    case ZoneCommandPicker::Exits:
        m_windows.open(exitsTable(), {}, field);
        break;
    case ZoneCommandPicker::DoorState:
        m_windows.open(doorStateTable(), {}, field);
        break;
    case ZoneCommandPicker::Location:
        m_windows.open(locationTable(), {}, field);
        break;
    }
}

void AddZoneCmd::addClicked()
{
    const std::string record = zoneCommandRecord(fields());
    if (m_target.put)
        m_target.put(record);
    else
        m_document.insertRecord(record);
    hide();
    ClearFields();
}

void AddZoneCmd::cancelClicked()
{
    hide();
    ClearFields();
}

} // namespace tessary
