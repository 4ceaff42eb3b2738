#pragma once

#include "document/Document.h"
#include "view/CurrentDocument.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace tessary {

class ChangedOnDiskBar;
class DiskWatch;
class FindBar;
class LineNumberMargin;
class PlatformDialogs;
class TextArea;
class WorldHighlighter;
class OpenWorlds;
class WorldModel;

// One document of the main window, a tab of its own: the document with its
// text area ("Text1"), highlighter, line numbers, find bar, the bar that
// tells of a change on disk with its watch, and the world model of its
// records; and what the window keeps of the document's open under way.
class DocumentTab : public QWidget {
    Q_OBJECT
public:
    // The tab's world model takes its world folder's reading from `worlds`.
    DocumentTab(PlatformDialogs& dialogs, OpenWorlds& worlds, QWidget* parent = nullptr);
    ~DocumentTab() override;

    Document& document() { return m_document; }
    const Document& document() const { return m_document; }
    TextArea* textArea() const { return m_text; }
    WorldHighlighter* highlighter() const { return m_highlighter; }
    LineNumberMargin* lineNumbers() const { return m_lineNumbers; }
    FindBar* findBar() const { return m_findBar; }
    WorldModel& worldModel() const { return *m_model; }
    DiskWatch& diskWatch() const { return *m_diskWatch; }
    CurrentDocument::Parts parts();

    // The window's title while this document is in front, and the caption
    // of its tab: the name in the title, marked "*" while the document has
    // changes not saved.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    QString caption() const;

    // Where the caret goes once the file being read is in (none: the start).
    void setCaretAfterOpen(std::optional<int> position) { m_caretAfterOpen = position; }
    // Puts the caret where the open asked, or at the start of the text.
    void placeCaretAfterOpen();
    // Puts the caret at `position` of the text and brings it into the middle.
    void showPosition(int position);

    // Whether the document is the text of a New or an Open, or has a file:
    // else it is the empty document of the start.
    bool isStarted() const;

signals:
    // The caption may read otherwise now.
    void captionChanged();

private:
    void watchModified();

    Document m_document;
    TextArea* m_text = nullptr;
    WorldHighlighter* m_highlighter = nullptr;
    LineNumberMargin* m_lineNumbers = nullptr;
    WorldModel* m_model = nullptr;
    FindBar* m_findBar = nullptr;
    ChangedOnDiskBar* m_changedOnDisk = nullptr;
    DiskWatch* m_diskWatch = nullptr;
    QString m_title;
    QMetaObject::Connection m_modified;
    // Whether the text was shown without wrap before the open (a long line
    // pasted in): so again if the open stops.
    bool m_wrapHeldBeforeOpen = false;
    std::optional<int> m_caretAfterOpen;
};

} // namespace tessary
