/*
 * Creates radio buttons from a list of captions and keeps the selected index, the checked button
 * and the Tab stop in step. Clicks and arrow keys, like select(), lead to takeSelection(), which
 * ignores a repeat of the current index. The buttons are children of the parent widget, not of the
 * group object.
 */
#include "widgets/OptionGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace tessary {

OptionGroup::OptionGroup(const std::vector<std::string_view>& captions, const OptionLayout& layout,
                         QWidget* parent, QGridLayout* grid)
    : QObject(parent), m_group(new QButtonGroup(this))
{
    std::size_t index = 0;
    for (int line = 0; line < static_cast<int>(layout.lineSizes.size()); ++line)
        for (int place = 0; place < layout.lineSizes[line] && index < captions.size(); ++place) {
            auto* button = new QRadioButton(QString::fromUtf8(captions[index]), parent);
            button->setObjectName(QStringLiteral("%1%2")
                                      .arg(QString::fromUtf8(layout.namePrefix))
                                      .arg(layout.firstNumber + static_cast<int>(index)));
            m_group->addButton(button, static_cast<int>(index));
            if (layout.fill == Fill::DownColumns)
                grid->addWidget(button, place, line);
            else
                grid->addWidget(button, line, place);
            m_buttons.push_back(button);
            ++index;
        }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            takeSelection(id);
    });
    // at() in select() throws when there are no buttons, so at least one caption is required.
    select(0);
}

void OptionGroup::select(int index)
{
    m_buttons.at(static_cast<std::size_t>(index))->setChecked(true);
    takeSelection(index);
}

void OptionGroup::takeSelection(int index)
{
    if (index == m_selected)
        return;
    // Stored before the signal, so a listener calling selected() sees the new index.
    m_selected = index;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setFocusPolicy(static_cast<int>(i) == index ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
    emit selectedChanged(index);
}

} // namespace tessary
