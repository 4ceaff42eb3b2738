#pragma once

#include <QLabel>

namespace tessary {

class Document;
class TextArea;

// The status bar's "Line N, Column M" of the caret in the text area.
class CaretPosition : public QLabel {
    Q_OBJECT
public:
    CaretPosition(TextArea& text, const Document& document, QWidget* parent);

private:
    void queuePosition();
    void showPosition();

    TextArea& m_text;
    const Document& m_document;
    bool m_queued = false;
    // The start of the caret's line and its number, while no edit comes
    // before it: typing along a line asks the document nothing.
    int m_lineStart = -1;
    int m_line = 0;
};

} // namespace tessary
