/*
 * Asks for a line number in a modal window that can be shown again and again. Each call to ask
 * clears the last answer and refills the field; ok stores the new answer in m_chosen, which ask
 * returns once showModal is done.
 */
#include "shell/GoToLine.h"

#include "common/NumberRules.h"
#include "widgets/TextBytes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessary {

GoToLine::GoToLine(QWidget* parent) : ModalWindow(parent)
{
    setObjectName("GoToLine");
    setWindowTitle(tr("Go to Line"));

    m_caption = new QLabel(this);
    m_caption->setObjectName("LineCaption");
    m_line = new QLineEdit(this);
    m_line->setObjectName("LineNumber");
    // The buddy lets the & shortcut in the caption, set in ask, move the focus to the field.
    m_caption->setBuddy(m_line);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName("OK");
    m_ok->setDefault(true);
    m_cancel = addCancelButton(tr("Cancel"));

    QHBoxLayout* buttons = buttonsAtRight(m_ok, m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_line);
    layout->addLayout(buttons);
    fixSize();

    connect(m_ok, &QPushButton::clicked, this, &GoToLine::ok);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_chosen.reset();
        hide();
    });
}

std::optional<int> GoToLine::ask(int current, int lineCount)
{
    // A count of 0 becomes 1, so the range never runs backwards.
    m_lineCount = std::max(1, lineCount);
    // Without this, closing the window without OK could return the previous call's line.
    m_chosen.reset();
    m_caption->setText(tr("&Line number (1 - %1):").arg(m_lineCount));
    m_line->setText(QString::number(current));
    m_line->selectAll();
    m_line->setFocus();
    showModal();
    return m_chosen;
}

void GoToLine::ok()
{
    // Read as a number field is: the number the text begins with, within
    // the document's lines (a line beyond the end is the last line).
    const std::string number = normaliseNumber(
        fieldBytes(m_line), {Bound::below("1"), Bound::above(std::to_string(m_lineCount))});
    // std::stoi throws on text without a leading number, so this relies on normaliseNumber giving
    // digits even for an empty field.
    m_chosen = std::stoi(number);
    hide();
}

} // namespace tessary
