#pragma once

#include "widgets/NumberField.h"

#include <QString>

#include <vector>

class QWidget;

namespace tessary::test {

// A field of a dialog and the rule its text follows.
struct FieldRule {
    QString field;
    TextRule rule;
};

// For every row and every text of a list that tells the project's rules
// apart, types the text into the field, checks that it stands as typed,
// leaves the field with Tab and checks that the field then holds the rule's
// result. The rules' own cases are the core's tests; this checks which rule
// each field has. `window` must be shown and active.
void checkNormalisedOnLeave(QWidget* window, const std::vector<FieldRule>& rows);

// The same for fields normalised at every change of their text: typed key by
// key, the field holds the rule's result after each key; the text set all at
// once (as a pick list writes it) becomes the rule's result of the whole text.
void checkNormalisedOnChange(QWidget* window, const std::vector<FieldRule>& rows);

} // namespace tessary::test
