#pragma once

#include "view/TextSearch.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessary {

class Document;
class ReplaceAllRun;
class TextArea;

// The find and replace bar under the text: not modal, so the builder goes on
// editing with it open. Find... shows it with the find field, Replace...
// with the replace field as well; Esc closes it and gives the text the
// keyboard again. The matches in the part of the text on screen are marked.
class FindBar : public QWidget {
    Q_OBJECT
public:
    // Replacing edits `document`, the text `text` shows.
    FindBar(TextArea* text, Document& document, QWidget* parent = nullptr);

    // Opens the bar for finding (with `replacing`, for replacing too), the
    // selection's text in the find field when it is one line.
    void open(bool replacing);
    void close();

    QString findText() const;

    // Selects the next (previous) match from the caret, wrapping round the
    // ends of the document when so chosen; whether one was found.
    bool findNext();
    bool findPrevious();
    // Replaces the selected match, if the selection is one, and goes to the
    // next match.
    void replace();
    // Replaces every match in the document as one edit (one undo step). A
    // large text is replaced by steps, the window live meanwhile; the text
    // takes no other edit until it ends (replaceAllEnded).
    void replaceAll();
    bool isReplacingAll() const { return m_run != nullptr; }
    // Stops a Replace All under way: the text is as it was before it.
    void cancelReplaceAll();

signals:
    // The find text became empty or not: Find Next and Previous can act.
    void canFindChanged(bool canFind);
    // A Replace All began; it has gone on long enough to show its progress
    // (in thousandths of the text) and a Cancel; it ended, with `count`
    // matches replaced, or cancelled.
    void replaceAllStarted();
    void replaceAllLong();
    void replaceAllProgress(int permille);
    void replaceAllEnded(int count, bool cancelled);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextSearch search() const;
    bool find(bool backward);
    void showStatus(const QString& text);
    void markShownMatches();
    void queueMarks();
    void endReplaceAll(int count, bool cancelled);

    TextArea* m_text;
    Document& m_document;
    QLineEdit* m_find;
    QLineEdit* m_replace;
    QLabel* m_replaceLabel;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QCheckBox* m_wrapAround;
    QPushButton* m_replaceButton;
    QPushButton* m_replaceAllButton;
    QLabel* m_status;
    bool m_marksQueued = false;
    ReplaceAllRun* m_run = nullptr;
};

} // namespace tessary
