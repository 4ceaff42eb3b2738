#pragma once

#include "common/ModalWindow.h"

namespace tessary {

// The About window: the program's icon, name and credits. It has no title
// bar, and Esc does nothing: its Exit button is the only way back.
class About : public ModalWindow {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
};

} // namespace tessary
