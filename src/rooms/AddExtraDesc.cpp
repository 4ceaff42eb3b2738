/*
 * Builds a small modal form of key words and a description, and turns what it holds into one
 * record text. The two controls are the only store of the values: setFields() writes them and
 * fields() reads them back on each call. Add completes the description, formats the record and
 * hands it to the target's callback if one is set, or else to the document. The window hides
 * itself afterwards and is not destroyed, so fields and target last into the next opening.
 */
#include "rooms/AddExtraDesc.h"

#include "common/RecordText.h"
#include "recorddialog/DocumentHost.h"
#include "widgets/TextBytes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace tessary {

AddExtraDesc::AddExtraDesc(DocumentHost& document, QWidget* parent)
    : ModalWindow(parent), m_document(document)
{
    setObjectName("AddExtraDesc");
    setWindowTitle(tr("Add Extra Description"));

    m_keyWords = new QLineEdit(this);
    m_keyWords->setObjectName("KeyWords");
    m_extraDesc = new QPlainTextEdit(this);
    m_extraDesc->setObjectName("ExtraDesc");
    // Enter starts a new line; Tab goes on to the buttons.
    m_extraDesc->setTabChangesFocus(true);
    m_extraDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_extraDesc->setMinimumSize(360, 140);
    m_ok = new QPushButton(tr("&Add"), this);
    m_ok->setObjectName("OK");
    m_cancel = addCancelButton();

    auto* keyCaption = new QLabel(tr("Key words:"), this);
    keyCaption->setBuddy(m_keyWords);
    auto* descCaption = new QLabel(tr("Description:"), this);
    descCaption->setBuddy(m_extraDesc);

    auto* grid = new QGridLayout(this);
    grid->addWidget(keyCaption, 0, 0);
    grid->addWidget(m_keyWords, 0, 1);
    grid->addWidget(m_ok, 0, 2);
    grid->addWidget(descCaption, 1, 0, Qt::AlignTop);
    // The box spans rows 1 and 2, and row 2 takes the spare height, so Cancel stays close under
    // Add.
    grid->addWidget(m_extraDesc, 1, 1, 2, 1);
    grid->addWidget(m_cancel, 1, 2, Qt::AlignTop);
    grid->setRowStretch(2, 1);
    fixSize();

    setKeyboardOrder({m_keyWords, m_extraDesc, m_ok, m_cancel});

    connect(m_ok, &QPushButton::clicked, this, &AddExtraDesc::addClicked);
    connect(m_cancel, &QPushButton::clicked, this, &AddExtraDesc::cancelClicked);

    ClearFields();
}

void AddExtraDesc::ClearFields()
{
    setFields(ExtraDescFields{});
}

void AddExtraDesc::setFields(const ExtraDescFields& f)
{
    m_keyWords->setText(fromBytes(f.keywords));
    m_extraDesc->setPlainText(fromBytes(f.description));
}

void AddExtraDesc::setTarget(RecordTarget target)
{
    m_target = std::move(target);
    // Reads m_target because `target` has been moved from; without a callback the caption goes
    // back to Add.
    m_ok->setText(m_target.put ? m_target.caption : tr("&Add"));
}

ExtraDescFields AddExtraDesc::fields() const
{
    return {fieldBytes(m_keyWords), fieldBytes(m_extraDesc)};
}

void AddExtraDesc::showEvent(QShowEvent* event)
{
    // Each opening starts at the keywords, not at the button that ended the last.
    m_keyWords->setFocus(Qt::OtherFocusReason);
    ModalWindow::showEvent(event);
}

void AddExtraDesc::addClicked()
{
    // The description keeps the line end the block gives it, as the builder sees
    // at the next opening.
    const std::string description = fieldBytes(m_extraDesc);
    if (!endsWithCrLf(description)) {
        // Editing through a cursor keeps the undo history, which setPlainText() would clear.
        QTextCursor end(m_extraDesc->document());
        end.movePosition(QTextCursor::End);
        end.insertBlock();
    }
    // Calls fields() again, since `description` was read before the line end went in.
    const std::string record = extraDescRecord(fields());
    if (m_target.put)
        m_target.put(record);
    else
        m_document.insertRecord(record);
    hide();
}

void AddExtraDesc::cancelClicked()
{
    ClearFields();
    hide();
}

} // namespace tessary
