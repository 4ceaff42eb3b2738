#include "view/CaretPosition.h"

#include "document/Document.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tessary {

CaretPosition::CaretPosition(CurrentDocument& current, QWidget* parent)
    : QLabel(parent), m_current(current)
{
    setObjectName("CaretPosition");
    m_current.follow(this, [this](QObject* context) {
        m_lineStart = -1;
        connect(&m_current.document(), &Document::edited, context, [this](int position) {
            if (position < m_lineStart)
                m_lineStart = -1;
            // An edit can move the caret's line and column without moving it.
            queuePosition();
        });
        // A new text (File > New, an Open) puts the caret at its start without
        // telling that it moved: its line is looked up again.
        connect(&m_current.document(), &Document::reset, context, [this] {
            m_lineStart = -1;
            queuePosition();
        });
        connect(&m_current.text(), &QPlainTextEdit::cursorPositionChanged, context,
                [this] { queuePosition(); });
        queuePosition();
    });
    showPosition();
}

void CaretPosition::queuePosition()
{
    // One look-up for a run of moves in the same turn.
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(this, &CaretPosition::showPosition, Qt::QueuedConnection);
}

void CaretPosition::showPosition()
{
    m_queued = false;
    // While a file goes in, the caret rides on its end; it is shown when the
    // text is in.
    if (m_current.document().isLoading())
        return;
    const QTextCursor caret = m_current.text().textCursor();
    const int position = caret.position();
    const QTextBlock block = caret.block();
    const bool sameLine = m_lineStart >= block.position() && m_lineStart <= position &&
                          !block.text()
                               .mid(m_lineStart - block.position(), position - m_lineStart)
                               .contains(QChar::LineSeparator);
    if (!sameLine) {
        m_line = m_current.document().lineOfPosition(position);
        m_lineStart = m_current.document().positionOfLine(m_line);
    }
    setText(tr("Line %1, Column %2").arg(m_line + 1).arg(position - m_lineStart + 1));
    // Held at the widest its text has been: a text that fits (the next
    // column, as the builder types) lays out nothing of the status bar
    // again, only the label is drawn.
    const QSize fits = sizeHint();
    if (fits.width() > minimumWidth() || fits.height() != minimumHeight())
        setFixedSize(std::max(fits.width(), minimumWidth()), fits.height());
}

} // namespace tessary
