#pragma once

#include <QPlainTextDocumentLayout>

#include <optional>

class QTextDocument;

namespace tessary {

// The layout of the document's text: the text area's own, but for what it
// lays out again after a change. Qt tells a change of a paragraph's formats
// (the colouring) as the whole paragraph taken away and put back, and the
// layout counts the two together: the change seems to reach into the next
// paragraph, which is laid out again, and the whole view is drawn again. So
// a keystroke in a coloured line would shape and draw every line on
// screen. This layout lays out again what the change itself touched: the
// edit as the text told it, when formats were given to its paragraphs
// while it was told, or the one paragraph whose formats changed.
class TextLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit TextLayout(QTextDocument* text);

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    struct Change {
        int from, removed, added;
    };
    // The change as the text told it, until the layout hears of it.
    std::optional<Change> m_told;
};

} // namespace tessary
