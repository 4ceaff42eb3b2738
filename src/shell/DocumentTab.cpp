#include "shell/DocumentTab.h"

#include "document/LocalPath.h"
#include "highlight/WorldHighlighter.h"
#include "model/WorldModel.h"
#include "shell/DiskWatch.h"
#include "view/ChangedOnDiskBar.h"
#include "view/FindBar.h"
#include "view/LineNumberMargin.h"
#include "view/TextArea.h"
#include "widgets/Twips.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace tessary {

DocumentTab::DocumentTab(PlatformDialogs& dialogs, OpenWorlds& worlds, QWidget* parent)
    : QWidget(parent), m_document(this), m_title(QStringLiteral("Tessary"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(105), twips(105), twips(105), twips(105));
    // Above the text: the word that another program changed the file.
    m_changedOnDisk = new ChangedOnDiskBar(this);
    layout->addWidget(m_changedOnDisk);
    m_diskWatch = new DiskWatch(m_document, *m_changedOnDisk, dialogs, this);
    m_text = new TextArea(m_document, this);
    m_text->setObjectName("Text1");
    layout->addWidget(m_text);
    // The model first: it hears of an edit before the highlighter, which
    // colours by its records.
    m_model = new WorldModel(m_document, worlds, this);
    m_highlighter = new WorldHighlighter(m_text, m_document, *m_model,
                                         [this] { return m_text->firstShownBlock(); });
    m_lineNumbers = new LineNumberMargin(m_text, m_document);
    m_findBar = new FindBar(m_text, m_document, this);
    layout->addWidget(m_findBar);
    setFocusProxy(m_text);
    // A reload goes in by steps: no typing into the text meanwhile.
    connect(m_diskWatch, &DiskWatch::reloadRunning, m_text, &TextArea::setReadOnly);

    // A text with very long lines is shown without wrap, set before it fills.
    connect(&m_document, &Document::shownTextChanged, this, [this](const QTextDocument* text) {
        const bool opening = text != m_document.text();
        m_text->holdWrapFor(opening ? m_document.loadingLongestLine() : m_document.longestLine());
    });
    connect(&m_document, &Document::loadStarted, this,
            [this] { m_wrapHeldBeforeOpen = m_text->isWrapHeld(); });
    // An open that stops shows the document's own text again, wrapped as it was.
    auto stopped = [this] {
        m_caretAfterOpen.reset();
        if (m_wrapHeldBeforeOpen)
            m_text->setWrapHeld(true);
    };
    connect(&m_document, &Document::loadFailed, this, stopped);
    connect(&m_document, &Document::loadCancelled, this, stopped);
    // The document is changed once its text is modified (it takes the
    // text's word for it first); another text after an open or a New.
    watchModified();
    connect(&m_document, &Document::reset, this, [this] {
        watchModified();
        emit captionChanged();
    });
    connect(&m_document, &Document::loadFinished, this, [this] {
        watchModified();
        emit captionChanged();
    });
}

DocumentTab::~DocumentTab()
{
    // The text area shows the document's buffer: it goes before the document.
    delete m_text;
}

void DocumentTab::watchModified()
{
    disconnect(m_modified);
    m_modified = connect(m_document.text(), &QTextDocument::modificationChanged, this,
                         &DocumentTab::captionChanged);
}

CurrentDocument::Parts DocumentTab::parts()
{
    return {&m_document, m_text, m_model, m_findBar};
}

void DocumentTab::setTitle(const QString& title)
{
    m_title = title;
    emit captionChanged();
}

QString DocumentTab::caption() const
{
    // A file's name; a new document's as its title has it: "Tessary:
    // (Untitled.WLD)" names it "Untitled.WLD".
    const qsizetype open = m_title.indexOf('(');
    QString name =
        !m_document.fileName().isEmpty() ? shownPath(QFileInfo(m_document.fileName()).fileName())
        : open >= 0 && m_title.endsWith(')') ? m_title.mid(open + 1, m_title.size() - open - 2)
                                             : tr("Untitled");
    if (m_document.changed())
        name += '*';
    return name;
}

void DocumentTab::placeCaretAfterOpen()
{
    QTextCursor caret(m_document.shownText());
    if (m_caretAfterOpen) {
        caret.setPosition(
            std::clamp(*m_caretAfterOpen, 0, m_document.shownText()->characterCount() - 1));
        m_caretAfterOpen.reset();
    }
    m_text->setTextCursor(caret);
    if (!caret.atStart())
        m_text->centerCursor();
}

void DocumentTab::showPosition(int position)
{
    QTextCursor caret(m_document.shownText());
    caret.setPosition(std::clamp(position, 0, m_document.shownText()->characterCount() - 1));
    m_text->setTextCursor(caret);
    m_text->centerCursor();
}

bool DocumentTab::isStarted() const
{
    return m_document.kind() || !m_document.fileName().isEmpty() || m_document.changed();
}

} // namespace tessary
