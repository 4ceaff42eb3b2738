#pragma once

#include "document/FileKinds.h"
#include "highlight/HighlightRules.h"

#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QTextBlock>

class QPlainTextEdit;
class QTextDocument;

namespace tessary {

class Document;

// Colours the text a text area shows by the highlighting rules of the
// document's kind.
//
// Every block keeps, as its user state, the state its last line leaves to
// the next (a block may hold several lines, separated by U+2028). Only the
// blocks on screen are given formats, so a large document costs no more to
// show than a small one; the states of the whole text are brought up to date
// after each change, a few milliseconds at a time, so that no turn of the
// event loop waits on them (a file's text being read, only once it is whole). An edit that does not
// change what follows it (a character typed inside a description) is done with at once.
class WorldHighlighter : public QObject {
    Q_OBJECT
public:
    // Colours the text `view` shows of `document` (its shownText(), by the
    // kind it has or is being read as); `firstShown` tells which paragraph is
    // at the top of the view.
    WorldHighlighter(QPlainTextEdit* view, Document& document,
                     std::function<QTextBlock()> firstShown);

    // The kind whose rules colour the text (the document's, or the one its
    // file is being read as); none leaves it plain.
    std::optional<FileKind> kind() const { return m_kind; }

    // Whether the state of every line is known.
    bool isUpToDate() const { return m_upToDate; }

    // The format the text of a highlight class is drawn in, on a light or a
    // dark background.
    static QTextCharFormat format(Highlight kind, bool darkBackground);

    // The formats the rules give the lines of `block` when the line before
    // it leaves `state`; returns the state its last line leaves.
    LineState formatsOf(const QTextBlock& block, LineState state,
                        QList<QTextLayout::FormatRange>* formats) const;

signals:
    // The states of the whole text are known again.
    void upToDate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setKind(std::optional<FileKind> kind);
    // The text the view shows now: the one coloured from now on, from its
    // start (an opened file's as it fills, or the document's own).
    void textShown(QTextDocument* text);
    // A file's text being read has grown at its end.
    void textGrew();
    void documentReset();
    void contentsChanged(int position, int removed, int added);
    void queueRefresh();
    void refresh();
    void passStep();
    // Brings the states up to date from the first block not known, for
    // about `budgetNs` nanoseconds; whether they all are.
    bool advance(qint64 budgetNs);
    void colourShown();
    void applyFormats(const QTextBlock& block, const QList<QTextLayout::FormatRange>& formats);
    void setAllPending();
    void makeFormats();

    QPlainTextEdit* m_view;
    Document& m_document;
    std::function<QTextBlock()> m_firstShown;
    QTextDocument* m_text;
    std::optional<FileKind> m_kind;
    // The text is a file's being read: only the lines shown are coloured
    // while it fills, and the states of the whole text are read once it is
    // the document's own.
    bool m_filling = false;

    // The states of the blocks before m_valid are right; from m_dirtyEnd on,
    // each block's state follows from the one before it, so the work ends
    // at the first block from there whose state does not change.
    bool m_upToDate = true;
    int m_valid = 0;
    int m_dirtyEnd = 0;
    int m_blockCount = 1;

    QTimer m_pass;
    bool m_refreshQueued = false;
    bool m_colouring = false;
    std::array<QTextCharFormat, 9> m_formats;
};

} // namespace tessary
