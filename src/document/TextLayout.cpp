#include "document/TextLayout.h"

#include <QTextBlock>
#include <QTextDocument>

#include <utility>

namespace tessary {

TextLayout::TextLayout(QTextDocument* text) : QPlainTextDocumentLayout(text)
{
    // Made with the text, before anyone else connects: the change is kept
    // before those who hear of it give the paragraphs their formats.
    connect(text, &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        m_told = Change{from, removed, added};
    });
}

void TextLayout::documentChanged(int from, int removed, int added)
{
    const QTextDocument* text = document();
    const std::optional<Change> told = std::exchange(m_told, std::nullopt);
    if (told && from <= told->from &&
        text->findBlock(from).position() == text->findBlock(told->from).position()) {
        // Formats given while the edit was told moved its start to its
        // paragraph's: the edit's own reach is what changed.
        QPlainTextDocumentLayout::documentChanged(told->from, told->removed, told->added);
        return;
    }
    if (!told && removed == added && removed > 0 &&
        text->findBlock(from).position() == text->findBlock(from + removed - 1).position()) {
        // The formats of one paragraph: that paragraph alone.
        QPlainTextDocumentLayout::documentChanged(from, 0, added);
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
}

} // namespace tessary
