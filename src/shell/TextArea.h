#pragma once

#include <QPlainTextEdit>

namespace tessary {

// The document's text area. What the builder types, pastes or drops is kept
// to characters that have a single byte in a world file: any other character
// is replaced by "?" as it comes in, and charactersReplaced tells how many.
class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);

signals:
    void charactersReplaced(int count);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace tessary
