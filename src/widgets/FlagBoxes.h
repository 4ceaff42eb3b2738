#pragma once

#include "common/PickTables.h"

#include <vector>

class QCheckBox;
class QGridLayout;
class QWidget;

namespace tessary {

// Lays the check boxes of a flag table into `grid`, down each column of the
// table, and returns them in table order.
std::vector<QCheckBox*> addFlagBoxes(const FlagTable& table, QWidget* parent, QGridLayout* grid);

// The flags of the checked boxes (boxes in table order).
std::vector<int> checkedFlags(const FlagTable& table, const std::vector<QCheckBox*>& boxes);
// The mirror of checkedFlags: checks the boxes of `flags`, unchecks the others.
void setCheckedFlags(const FlagTable& table, const std::vector<QCheckBox*>& boxes,
                     const std::vector<int>& flags);

} // namespace tessary
