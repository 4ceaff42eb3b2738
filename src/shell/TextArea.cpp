/*
 * Screens text on its three ways in: key presses, input method commits, and pastes or drops. Each
 * override runs the text through replaceUnrepresentable and leaves the actual insertion to
 * QPlainTextEdit. charactersReplaced is emitted after the insertion, and only for a count above
 * zero.
 */
#include "shell/TextArea.h"

#include "common/TextBytes.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace tessary {

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A permanent scroll bar keeps the wrapping width constant; one that came and went would
    // re-wrap the text as it grew past the window's height.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TextArea::keyPressEvent(QKeyEvent* event)
{
    QString text = event->text();
    const int replaced = replaceUnrepresentable(text);
    if (replaced == 0) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // QKeyEvent has no setter for its text, so a copy carries the changed text along with the
    // original key, modifiers and repeat state.
    QKeyEvent substitute(event->type(), event->key(), event->modifiers(), text,
                         event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&substitute);
    // Qt looks at the original event to decide whether the parent gets the key too, so the copy's
    // verdict is handed back.
    event->setAccepted(substitute.isAccepted());
    emit charactersReplaced(replaced);
}

void TextArea::inputMethodEvent(QInputMethodEvent* event)
{
    QString commit = event->commitString();
    const int replaced = replaceUnrepresentable(commit);
    if (replaced == 0) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent substitute(event->preeditString(), event->attributes());
    // The replacement range goes along unchanged, so the commit still overwrites the same stretch
    // of text.
    substitute.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&substitute);
    emit charactersReplaced(replaced);
}

void TextArea::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    const int replaced = replaceUnrepresentable(text);
    // Only plain text is passed on; other formats the source offers are left behind.
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
    if (replaced > 0)
        emit charactersReplaced(replaced);
}

} // namespace tessary
