#pragma once

#include <QLabel>

namespace tessary {

class CurrentDocument;
class Document;
class TextArea;

// The status bar's "Line N, Column M" of the caret in the current text area.
class CaretPosition : public QLabel {
    Q_OBJECT
public:
    CaretPosition(CurrentDocument& current, QWidget* parent);

private:
    void queuePosition();
    void showPosition();

    CurrentDocument& m_current;
    bool m_queued = false;
    // The start of the caret's line and its number, while no edit comes
    // before it: typing along a line asks the document nothing.
    int m_lineStart = -1;
    int m_line = 0;
};

} // namespace tessary
