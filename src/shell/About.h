#pragma once

#include "widgets/ModalWindow.h"

namespace tessary {

// The About window: the program's icon, name and credits. It has no title
// bar; its Exit button, or Esc, closes it.
class About : public ModalWindow {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
};

} // namespace tessary
