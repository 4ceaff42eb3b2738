#pragma once

#include "common/PickTables.h"

#include <QObject>

#include <string_view>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;
class QWidget;

namespace tessary {

// A group of option buttons of which exactly one is selected, laid into a
// grid as its layout says. The group is one stop of Tab, at the selected
// button; the arrow keys move between the buttons.
class OptionGroup : public QObject {
    Q_OBJECT
public:
    OptionGroup(const std::vector<std::string_view>& captions, const OptionLayout& layout,
                QWidget* parent, QGridLayout* grid);

    int selected() const { return m_selected; }
    // Selects button `index` (counted from 0), as a click on it would.
    void select(int index);

    const std::vector<QRadioButton*>& buttons() const { return m_buttons; }

signals:
    // Button `index` has become the selected one.
    void selectedChanged(int index);

private:
    void takeSelection(int index);

    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_buttons;
    int m_selected = -1;
};

} // namespace tessary
