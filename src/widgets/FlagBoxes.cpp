/*
 * Lays out a table's flags as check boxes and carries their state to and from lists of flags,
 * pairing box and table entry by index alone, so the boxes must stay in order and with their
 * table.
 */
#include "widgets/FlagBoxes.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>

namespace tessary {

std::vector<QCheckBox*> addFlagBoxes(const FlagTable& table, QWidget* parent, QGridLayout* grid)
{
    std::vector<QCheckBox*> boxes;
    std::size_t index = 0;
    // Column sizes 3 and 2 put the fourth entry at row 0 of column 1; entries past the sizes' sum
    // get no box.
    for (int column = 0; column < static_cast<int>(table.columnSizes.size()); ++column)
        for (int row = 0; row < table.columnSizes[column] && index < table.boxes.size(); ++row) {
            const FlagBox& box = table.boxes[index++];
            auto* check = new QCheckBox(QString::fromUtf8(box.caption), parent);
            check->setObjectName(QString::fromUtf8(box.name));
            boxes.push_back(check);
            grid->addWidget(check, row, column);
        }
    return boxes;
}

std::vector<int> checkedFlags(const FlagTable& table, const std::vector<QCheckBox*>& boxes)
{
    std::vector<int> flags;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            flags.push_back(table.boxes[i].flag);
    return flags;
}

void setCheckedFlags(const FlagTable& table, const std::vector<QCheckBox*>& boxes,
                     const std::vector<int>& flags)
{
    // Boxes whose flag is absent are cleared; a flag without a box is passed over.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(std::find(flags.begin(), flags.end(), table.boxes[i].flag) !=
                             flags.end());
}

} // namespace tessary
