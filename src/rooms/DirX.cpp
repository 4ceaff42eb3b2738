/*
 * Builds a small form for one exit and hands the typed text over as a single ExitDetails value.
 * The constructor makes the controls, attaches the number rules to the key and flag fields and
 * routes the Ok button to ok(). From there control passes to whoever listens to detailsDone: that
 * receiver reads details() first and calls ClearFields() afterwards, because details() reads the
 * controls live and keeps no copy. The direction name and the completion marker live in two hidden
 * labels and are plain text to this class.
 */
#include "rooms/DirX.h"

#include "widgets/ClickableLabel.h"
#include "widgets/NumberField.h"
#include "widgets/TextBytes.h"
#include "world/FormatTables.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessary {

DirX::DirX(QWidget* parent) : ModalWindow(parent)
{
    setObjectName("DirX");

    m_desc = new QPlainTextEdit(this);
    m_desc->setObjectName("Desc");
    // Enter starts a new line; Tab goes on to the next field.
    m_desc->setTabChangesFocus(true);
    m_desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto field = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    m_keyWd = field("KeyWd");
    m_key = field("Key");
    m_flag = field("Flag");
    m_which = new QLabel(this);
    m_which->setObjectName("Which");
    m_which->hide();
    m_done = new QLabel(this);
    m_done->setObjectName("Done");
    m_done->hide();
    m_ok = new QPushButton(tr("&Ok"), this);
    m_ok->setObjectName("Ok");
    setCancelButton(m_ok);

    auto caption = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setBuddy(buddy);
        return label;
    };
    const QString keyText = tr("VNum of Key: Or -1 for none.");
    QLabel* keyCaption = caption("Label3", keyText, m_key);
    // Two lines high: as wide as the longer of "VNum of Key:" and "Or -1 for none.".
    keyCaption->setWordWrap(true);
    // Splits the caption at the blank before "Or": the index is 12, so left(12) is "VNum of Key:"
    // and mid(13) is "Or -1 for none.". If a translation has no " Or", the index is -1, both calls
    // return the whole text and the label becomes wide enough for one line.
    const qsizetype lineBreak = keyText.indexOf(u" Or");
    const QFontMetrics metrics(keyCaption->font());
    keyCaption->setFixedWidth(std::max(metrics.horizontalAdvance(keyText.left(lineBreak)),
                                       metrics.horizontalAdvance(keyText.mid(lineBreak + 1))) +
                              1);

    auto* grid = new QGridLayout;
    grid->addWidget(caption("Label1", tr("Description:"), m_desc), 0, 0, Qt::AlignTop);
    grid->addWidget(m_desc, 0, 1);
    grid->addWidget(caption("Label2", tr("Key Words:"), m_keyWd), 1, 0);
    grid->addWidget(m_keyWd, 1, 1);
    grid->addWidget(keyCaption, 2, 0);
    grid->addWidget(m_key, 2, 1);
    grid->addWidget(caption("Label4", tr("Door Flag:"), m_flag), 3, 0);
    grid->addWidget(m_flag, 3, 1);
    // The legend of the door flag, a line for each door kind (Label5 on);
    // a click on a line puts its number in.
    int row = 4;
    for (const world::NamedValue& kind : world::circleVocabulary().doorKinds) {
        const QString flag = QString::number(kind.number);
        auto* line = new ClickableLabel(
            tr("%1 - %2").arg(flag, QString::fromUtf8(kind.name.data(),
                                                      static_cast<qsizetype>(kind.name.size()))),
            this);
        // The name is one ahead of the grid row: the first line sits in row 4 and is called
        // Label5. `row` advances only in addWidget below, so the name has to be built before that.
        line->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        // `flag` is captured by value because the string ends with this turn of the loop, while
        // the click comes later.
        connect(line, &ClickableLabel::clicked, this, [this, flag] { m_flag->setText(flag); });
        grid->addWidget(line, row++, 1);
    }
    grid->setColumnMinimumWidth(1, 320);
    grid->setRowMinimumHeight(0, 110);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    fixSize();

    setKeyboardOrder({m_desc, m_keyWd, m_key, m_flag, m_ok});

    normaliseOnLeave(m_key, wholeNumberRule(std::string(kNoKey)));
    normaliseOnLeave(m_flag, numberRule(roomNumberBounds().doorFlag));
    connect(m_ok, &QPushButton::clicked, this, &DirX::ok);
}

// Leaves the direction and the marker alone, so the caller resets the marker itself.
void DirX::ClearFields()
{
    m_desc->clear();
    for (QLineEdit* f : {m_keyWd, m_key, m_flag})
        f->clear();
}

void DirX::setWhich(const QString& direction)
{
    m_which->setText(direction);
}

QString DirX::which() const
{
    return m_which->text();
}

void DirX::setDoneMarker(const QString& marker)
{
    m_done->setText(marker);
}

QString DirX::doneMarker() const
{
    return m_done->text();
}

ExitDetails DirX::details() const
{
    // The flag goes before the key here, the reverse of their order on the form. Both are plain
    // texts, so a swap would still compile.
    return handedOverDetails(fieldBytes(m_desc), fieldBytes(m_keyWd), fieldBytes(m_flag),
                             fieldBytes(m_key));
}

void DirX::showEvent(QShowEvent* event)
{
    // Each opening starts at the description, not at Ok where the last one ended.
    m_desc->setFocus(Qt::OtherFocusReason);
    ModalWindow::showEvent(event);
}

// The marker is set before the signal, since the receiver checks it and ignores a signal that
// finds another value than "Yes".
void DirX::ok()
{
    setDoneMarker(QStringLiteral("Yes"));
    emit detailsDone();
}

} // namespace tessary
