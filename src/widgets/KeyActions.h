#pragma once

#include <functional>

class QWidget;

namespace tessary {

// Runs `action` when Enter (Return or the keypad's Enter) is pressed in
// `widget`, and keeps the key from pressing the window's default button.
void onEnter(QWidget* widget, std::function<void()> action);

} // namespace tessary
