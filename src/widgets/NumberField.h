#pragma once

#include "common/NumberRules.h"

#include <functional>
#include <string>
#include <string_view>

class QLineEdit;

namespace tessary {

// A rule that turns a field's text into its normalised text.
using TextRule = std::function<std::string(std::string_view)>;

TextRule numberRule(Bounds bounds = {});
TextRule wholeNumberRule(std::string fallback, Bounds bounds = {});

// Applies `rule` to the field now; the text is written back only when it
// differs. Returns whether it was rewritten.
bool normaliseField(QLineEdit* field, const TextRule& rule);

// Normalises the field whenever it loses the keyboard focus to another
// control (not when the whole window is deactivated). `after` runs after
// each normalisation, for a field whose value fills another.
void normaliseOnLeave(QLineEdit* field, TextRule rule, std::function<void()> after = {});

// Normalises the field after every change of its text, whoever makes it;
// after a rewrite the caret stands at the end.
void normaliseOnChange(QLineEdit* field, TextRule rule);

} // namespace tessary
