#pragma once

#include "widgets/ModalWindow.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessary {

// Edit > Go to Line...: asks for the number of the line to go to.
class GoToLine : public ModalWindow {
    Q_OBJECT
public:
    explicit GoToLine(QWidget* parent = nullptr);

    // Shows the window over a document of `lineCount` lines, the caret's
    // line `current` put in (both counted from 1); returns the line chosen,
    // kept within the document, or nothing when cancelled.
    std::optional<int> ask(int current, int lineCount);

private:
    void ok();

    QLabel* m_caption;
    QLineEdit* m_line;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_lineCount = 1;
    std::optional<int> m_chosen;
};

} // namespace tessary
