/*
 * Asks for the header of a zone and writes it either to a target set by the caller or into the
 * document as its whole new text. For a new document the order is askHeader() and, if that returns
 * true, writeHeader(), which still reads the form; the fields therefore survive Continue when no
 * target is set. With a target, leave() delivers the header itself and empties the form. Enter
 * leads through the fields in turn and fills in proposals on the way.
 */
#include "rooms/NewZone.h"

#include "document/DocumentRules.h"
#include "recorddialog/DocumentHost.h"
#include "rooms/ZoneHeader.h"
#include "widgets/ClickableLabel.h"
#include "widgets/KeyActions.h"
#include "widgets/PlatformDialogs.h"
#include "widgets/TextBytes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessary {

NewZone::NewZone(DocumentHost& document, PlatformDialogs& dialogs, QWidget* parent)
    : ModalWindow(parent), m_document(document), m_dialogs(dialogs)
{
    setObjectName("NewZone");
    setWindowTitle(tr("New Zone File"));

    auto field = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    m_virtualNumber = field("VirtualNumber");
    m_zoneName = field("ZoneName");
    m_topRoomNumber = field("TopRoomNumber");
    m_lifeSpan = field("LifeSpan");
    m_resetMode = field("ResetMode");
    m_resetModeLabel = new ClickableLabel(tr("Reset Mode:"), this);
    m_resetModeLabel->setObjectName("Label4");
    m_resetModeLabel->setBuddy(m_resetMode);
    m_ok = new QPushButton(tr("&Continue"), this);
    m_ok->setObjectName("Ok");
    m_cancel = addCancelButton(tr("Ca&ncel")); // Alt+C is Continue
    cancelOnTitleBarClose();

    auto* form = new QFormLayout;
    form->addRow(tr("Virtual Number:"), m_virtualNumber);
    form->addRow(tr("Zone Name:"), m_zoneName);
    form->addRow(tr("Top Room No:"), m_topRoomNumber);
    form->addRow(tr("Life Span:"), m_lifeSpan);
    form->addRow(m_resetModeLabel, m_resetMode);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonsAtRight(m_ok, m_cancel));
    fixSize();

    setKeyboardOrder(
        {m_virtualNumber, m_zoneName, m_topRoomNumber, m_lifeSpan, m_resetMode, m_ok, m_cancel});

    onEnter(m_virtualNumber, [this] { virtualNumberEntered(); });
    onEnter(m_zoneName, [this] { m_topRoomNumber->setFocus(Qt::TabFocusReason); });
    onEnter(m_topRoomNumber, [this] { m_lifeSpan->setFocus(Qt::TabFocusReason); });
    // The focus moves before the prompt opens, so that after the answer Enter in the reset mode
    // field leads on to the Continue button.
    onEnter(m_lifeSpan, [this] {
        m_resetMode->setFocus(Qt::TabFocusReason);
        askResetMode();
    });
    onEnter(m_resetMode, [this] { m_ok->setFocus(Qt::TabFocusReason); });
    connect(m_resetModeLabel, &ClickableLabel::clicked, this, &NewZone::askResetMode);
    connect(m_ok, &QPushButton::clicked, this, [this] { leave(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { leave(false); });

    ClearFields();
}

void NewZone::ClearFields()
{
    setFields(ZoneHeaderFields{});
}

ZoneHeaderFields NewZone::fields() const
{
    return {fieldBytes(m_virtualNumber), fieldBytes(m_zoneName),  fieldBytes(m_topRoomNumber),
            fieldBytes(m_lifeSpan),      fieldBytes(m_resetMode), m_hidden.after};
}

void NewZone::setFields(const ZoneHeaderFields& f)
{
    m_virtualNumber->setText(fromBytes(f.virtualNumber));
    m_zoneName->setText(fromBytes(f.zoneName));
    m_topRoomNumber->setText(fromBytes(f.topRoomNumber));
    m_lifeSpan->setText(fromBytes(f.lifeSpan));
    m_resetMode->setText(fromBytes(f.resetMode));
    // `after` has no control, so it is kept here for fields() to hand back; the fresh value drops
    // what an earlier header left.
    m_hidden = ZoneHeaderFields{};
    m_hidden.after = f.after;
}

void NewZone::setTarget(RecordTarget target)
{
    m_target = std::move(target);
    m_ok->setText(m_target.put ? m_target.caption : tr("&Continue"));
}

// Enter replaces both the zone name and the top room with values derived from the number,
// including texts typed there before.
void NewZone::virtualNumberEntered()
{
    const std::string vnum = fieldBytes(m_virtualNumber);
    m_zoneName->setText(fromBytes(defaultZoneName(vnum)));
    m_topRoomNumber->setText(fromBytes(defaultTopRoom(vnum)));
    m_zoneName->setFocus(Qt::TabFocusReason);
}

void NewZone::askResetMode()
{
    m_resetMode->setText(m_dialogs.inputPrompt(this, tr("Reset Mode"),
                                               tr("0 - Never Reset\n1 - Deserted\n2 - Always")));
}

bool NewZone::askHeader()
{
    // Reset before showing, so that only Continue can make the answer true and no earlier result
    // is left over.
    m_continued = false;
    showModal();
    return m_continued;
}

// The result is stored before the window is hidden, because askHeader() reads it once showModal()
// returns. Continue without a target is the one way out that keeps the fields, as writeHeader()
// still needs them.
void NewZone::leave(bool continued)
{
    m_continued = continued;
    hide();
    if (continued && m_target.put) {
        m_target.put(zoneHeader(fields()));
        ClearFields();
        return;
    }
    if (!continued)
        ClearFields();
}

// Call it after askHeader() has returned true and before the form is emptied. A virtual number of
// 30 passes "30.ZON" to documentTitle().
void NewZone::writeHeader()
{
    m_document.setDocumentTitle(fromBytes(documentTitle(fieldBytes(m_virtualNumber) + ".ZON")));
    ZoneHeaderFields header = fields();
    // The document is replaced as a whole, so text kept from a header loaded earlier must not be
    // carried into it.
    header.after.clear();
    m_document.replaceDocument(zoneHeader(header));
    m_document.moveCaretToEnd();
    ClearFields();
}

} // namespace tessary
