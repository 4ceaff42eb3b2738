/*
 * Builds a window with one option per entry of objectTypes() and hands out the server name of the
 * selected one. Showing the window records the current option, which Cancel selects again; Ok
 * leaves the selection alone, hides the window and then emits the name. As hiding keeps the
 * options, the next showing starts from the last choice.
 */
#include "shops/ObjType.h"

#include "objects/ObjectRecord.h"
#include "widgets/OptionGroup.h"
#include "widgets/TextBytes.h"
#include "widgets/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessary {

ObjType::ObjType(QWidget* parent) : ModalWindow(parent)
{
    setObjectName("ObjType");
    setWindowTitle(tr("Object Type"));

    auto* frame = new QGroupBox(tr("Object Type"), this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    std::vector<std::string_view> captions;
    for (const ObjectType& type : objectTypes())
        captions.push_back(type.caption);
    m_types = new OptionGroup(captions, kObjectTypeLayout, frame, grid);

    m_ok = new QPushButton(tr("&Add to Buying List"), this);
    m_ok->setObjectName("Ok");
    m_ok->setDefault(true);
    m_cancel = addCancelButton();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addStretch();
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // A sizable border, with a close box that discards the window.
    setSizeGripEnabled(true);
    discardOnTitleBarClose();
    resize(twips(5535), twips(1755));

    connect(m_ok, &QPushButton::clicked, this, &ObjType::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ObjType::cancelClicked);
}

void ObjType::showEvent(QShowEvent* event)
{
    m_atOpening = m_types->selected();
    ModalWindow::showEvent(event);
}

std::string_view ObjType::selectedName() const
{
    // The option's number serves as the index into objectTypes(), which works because the
    // constructor pushes the captions in that table's order. The cast needs a selection of 0 or
    // more.
    return objectTypes()[static_cast<std::size_t>(m_types->selected())].serverName;
}

void ObjType::cancelClicked()
{
    m_types->select(m_atOpening);
    hide();
}

void ObjType::okClicked()
{
    hide();
    emit chosen(fromBytes(selectedName()));
}

} // namespace tessary
