#include "shell/Form1.h"

#include "shell/FileKindCaptions.h"

#include "checkview/CheckMenu.h"
#include "common/PlatformDialogs.h"
#include "common/Settings.h"
#include "common/TextBytes.h"
#include "common/Twips.h"
#include "document/DocumentRules.h"
#include "highlight/WorldHighlighter.h"
#include "rooms/NewZone.h"
#include "shell/About.h"
#include "shell/AddMenu.h"
#include "shell/EditMenu.h"
#include "shell/StandardKeys.h"
#include "shell/ViewMenu.h"
#include "view/CaretPosition.h"
#include "view/FindBar.h"
#include "view/LineNumberMargin.h"
#include "view/TextArea.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessary {

namespace {

// The file dialogs' filter of a kind: its pattern in lower and in upper
// case, so that the lower-case names of a Unix server's files show too.
QString qtFilter(const FileKindCaptions& info)
{
    const QString pattern = QString::fromUtf8(info.filterPattern);
    return QStringLiteral("%1 (%2 %3)")
        .arg(QString::fromUtf8(info.filterName), pattern.toLower(), pattern);
}

QString lineEndName(LineEnd lineEnd)
{
    return lineEnd == LineEnd::Lf ? QStringLiteral("LF") : QStringLiteral("CR LF");
}

const QString kGeometryKey = QStringLiteral("window/geometry");

QString titleOf(const QString& name)
{
    return fromBytes(documentTitle(toBytes(name)));
}

} // namespace

Form1::Form1(PlatformDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_document(this)
{
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Tessary"));

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(twips(105), twips(105), twips(105), twips(105));
    m_text = new TextArea(client);
    m_text->setObjectName("Text1");
    m_text->setDocument(m_document.text());
    layout->addWidget(m_text);
    m_highlighter = new WorldHighlighter(m_text, [this] { return m_text->firstShownBlock(); });
    m_lineNumbers = new LineNumberMargin(m_text, m_document);
    m_findBar = new FindBar(m_text, client);
    layout->addWidget(m_findBar);
    setCentralWidget(client);

    m_progress = new QProgressBar(this);
    m_progress->setMaximumWidth(200);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    // A long Open can be stopped: with this button beside the progress, or Esc.
    m_cancelOpen = new QPushButton(tr("Cancel"), this);
    m_cancelOpen->setObjectName("CancelOpen");
    m_cancelOpen->hide();
    statusBar()->addPermanentWidget(m_cancelOpen);
    m_escapeOpen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escapeOpen->setEnabled(false);
    statusBar()->addPermanentWidget(new CaretPosition(*m_text, m_document, this));
    m_lineEndIndicator = new QToolButton(this);
    m_lineEndIndicator->setObjectName("LineEndsIndicator");
    m_lineEndIndicator->setAutoRaise(true);
    m_lineEndIndicator->setPopupMode(QToolButton::InstantPopup);
    m_lineEndIndicator->setToolTip(tr("The document's line ends: click to change them"));
    statusBar()->addPermanentWidget(m_lineEndIndicator);

    createMenus();

    // The design size at the first run; afterwards the size, place and
    // maximised state the window had when it was last closed.
    resize(twips(7455),
           twips(3855) + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    setMinimumSize(twips(4000), twips(1245));
    restoreGeometry(programSettings().value(kGeometryKey).toByteArray());
    setAcceptDrops(true);

    connect(&m_document, &Document::loadStarted, this, &Form1::loadStarted);
    connect(&m_document, &Document::loadProgress, m_progress, &QProgressBar::setValue);
    connect(&m_document, &Document::loadFinished, this, &Form1::loadFinished);
    connect(&m_document, &Document::shownTextChanged, m_text, &TextArea::showText);
    connect(&m_document, &Document::shownTextChanged, this, &Form1::showingText);
    connect(&m_document, &Document::loadFailed, this, [this](const QString& reason) {
        endLoading();
        m_addMenu->showEntriesFor(m_document.kind());
        m_dialogs.reportError(this, tr("Open"),
                              tr("Tessary could not open the file\n%1\n\n%2")
                                  .arg(m_document.loadingFileName(), reason));
    });
    connect(&m_document, &Document::loadCancelled, this, [this] {
        endLoading();
        m_addMenu->showEntriesFor(m_document.kind());
        statusBar()->showMessage(tr("Open cancelled: the document is as it was."), 10000);
    });
    connect(m_cancelOpen, &QPushButton::clicked, &m_document, &Document::cancelLoading);
    connect(m_escapeOpen, &QShortcut::activated, &m_document, &Document::cancelLoading);
    connect(&m_document, &Document::lineEndChanged, this, &Form1::showLineEnd);
    connect(m_text, &TextArea::fileDropped, this, &Form1::openFile, Qt::QueuedConnection);
    showLineEnd(m_document.lineEnd());
    auto reportReplaced = [this](int count) {
        statusBar()->showMessage(
            count == 1
                ? tr("1 character has no single byte in a world file and was replaced by \"?\".")
                : tr("%1 characters have no single byte in a world file and were replaced by "
                     "\"?\".")
                      .arg(count),
            10000);
    };
    connect(m_text, &TextArea::charactersReplaced, this, reportReplaced);
    connect(m_findBar, &FindBar::charactersReplaced, this, reportReplaced);
}

Form1::~Form1()
{
    // The text area shows the document's buffer: it goes before the document.
    delete m_text;
}

void Form1::createMenus()
{
    createFileMenu();
    m_editMenu = new EditMenu(menuBar(), *m_text, m_document, *m_findBar, this);
    new ViewMenu(menuBar(), *m_text);
    m_addMenu = new AddMenu(menuBar(), *this, m_windows, m_dialogs, this);
    m_checkMenu = new CheckMenu(menuBar(), *this, m_document, *m_text, m_dialogs);
    QAction* about = menuBar()->addAction(tr("A&bout..."), this, &Form1::showAbout);
    about->setObjectName("mnuAbout");
}

void Form1::createFileMenu()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->menuAction()->setObjectName("mnuFile");
    QMenu* newMenu = file->addMenu(tr("&New"));
    newMenu->menuAction()->setObjectName("mnuNew");
    for (const FileKindCaptions& info : fileKindCaptions()) {
        QAction* a = newMenu->addAction(QString::fromUtf8(info.newCaption));
        a->setObjectName(QString::fromUtf8(info.newName));
        connect(a, &QAction::triggered, this, [this, kind = info.kind] { newDocument(kind); });
    }
    QMenu* openMenu = file->addMenu(tr("&Open"));
    openMenu->menuAction()->setObjectName("mnuOpen");
    for (const FileKindCaptions& info : fileKindCaptions()) {
        QAction* a = openMenu->addAction(QString::fromUtf8(info.openCaption));
        a->setObjectName(QString::fromUtf8(info.openName));
        connect(a, &QAction::triggered, this, [this, kind = info.kind] { openDocument(kind); });
    }
    m_recentMenu = file->addMenu(tr("&Recent Files"));
    m_recentMenu->menuAction()->setObjectName("mnuRecent");
    showRecentFiles();
    m_saveAction = file->addAction(tr("&Save"), this, &Form1::save);
    m_saveAction->setObjectName("mnuSave");
    m_saveAction->setShortcuts(standardKeys(QKeySequence::Save, "Ctrl+S"));
    m_saveAsAction = file->addAction(tr("Save &As..."), this, &Form1::saveAs);
    m_saveAsAction->setObjectName("mnuSaveAs");
    m_saveAsAction->setShortcuts(standardKeys(QKeySequence::SaveAs, "Ctrl+Shift+S"));
    createLineEndsMenu(file);
    file->addSeparator()->setObjectName("mnuFileSep");
    QAction* exitAction = file->addAction(tr("E&xit"), this, &Form1::exit);
    exitAction->setObjectName("mnuExit");
    exitAction->setShortcuts(standardKeys(QKeySequence::Quit, "Ctrl+Q"));

    m_saveAction->setEnabled(false);
    m_saveAsAction->setEnabled(false);
}

void Form1::showingText(QTextDocument* text)
{
    // A file's text as it fills is coloured by the kind it is opened as, and
    // its line numbers get their room while it is still empty.
    const bool opening = text != m_document.text();
    m_highlighter->setText(text);
    m_highlighter->setKind(opening ? m_openingKind : m_document.kind());
    if (opening)
        m_lineNumbers->reserveFor(m_openingBytes);
}

void Form1::createLineEndsMenu(QMenu* file)
{
    QMenu* menu = file->addMenu(tr("Line &Ends"));
    menu->menuAction()->setObjectName("mnuLineEnds");
    m_lineEnds = new QActionGroup(this);
    const std::pair<LineEnd, const char*> entries[] = {{LineEnd::CrLf, "mnuLineEndsCrLf"},
                                                       {LineEnd::Lf, "mnuLineEndsLf"}};
    for (const auto& [lineEnd, name] : entries) {
        QAction* a =
            menu->addAction(lineEnd == LineEnd::Lf ? tr("LF (Unix)") : tr("CR LF (Windows)"));
        a->setObjectName(name);
        a->setCheckable(true);
        m_lineEnds->addAction(a);
        m_lineEndActions[lineEnd] = a;
        connect(a, &QAction::triggered, this, [this, lineEnd = lineEnd] {
            m_document.convertLineEnds(lineEnd);
            // A choice of the current one changes nothing; the check stays.
            showLineEnd(m_document.lineEnd());
        });
    }
    m_lineEndIndicator->setMenu(menu);
}

void Form1::showLineEnd(LineEnd lineEnd)
{
    m_lineEndActions.at(lineEnd)->setChecked(true);
    m_lineEndIndicator->setText(lineEndName(lineEnd));
}

void Form1::showRecentFiles()
{
    m_recentMenu->clear();
    const QStringList& paths = m_recent.paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QString caption = paths[i];
        caption.replace('&', QStringLiteral("&&"));
        QAction* a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        a->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, path = paths[i]] { openFile(path); });
    }
    m_recentMenu->setEnabled(!paths.isEmpty());
}

void Form1::enableDocumentCommands()
{
    m_addMenu->setEnabled(true);
    m_saveAction->setEnabled(true);
    m_saveAsAction->setEnabled(true);
}

void Form1::insertRecord(std::string_view record)
{
    const int end = m_document.insert(m_text->textCursor().selectionStart(), record);
    // The caret goes to the end of the record, so that records added one
    // after another stay in the order they were added (the server finds
    // rooms by a binary search over ascending numbers). A selection is not
    // replaced: its text follows the record.
    QTextCursor caret(m_document.text());
    caret.setPosition(end);
    m_text->setTextCursor(caret);
    m_text->ensureCursorVisible();
}

void Form1::replaceDocument(std::string_view bytes)
{
    m_document.replaceAll(bytes);
}

void Form1::setDocumentTitle(const QString& title)
{
    setWindowTitle(title);
}

void Form1::moveCaretToEnd()
{
    m_text->moveCursor(QTextCursor::End);
}

std::string_view Form1::checkServerName() const
{
    return world::serverName(m_checkMenu->server());
}

bool Form1::crLfLineEnds() const
{
    return m_document.lineEnd() == LineEnd::CrLf;
}

bool Form1::addAnyway(QWidget* dialog, const QString& problems)
{
    return m_dialogs.askAddAnyway(dialog, tr("Add Record"), problems);
}

bool Form1::askSaveChanges()
{
    if (!m_document.changed())
        return true;
    switch (m_dialogs.askYesNoCancel(this, tr("File Changed"),
                                     tr("The file has been changed.  Save before continuing?"))) {
    case PlatformDialogs::Answer::Yes:
        // Yes whose Save writes nothing (its dialog cancelled, or the write
        // failed) abandons the waiting command like Cancel: going on would
        // lose the changes the builder asked to keep.
        return save();
    case PlatformDialogs::Answer::No:
        return true;
    case PlatformDialogs::Answer::Cancel:
        break;
    }
    return false;
}

void Form1::newDocument(FileKind kind)
{
    if (!askSaveChanges())
        return;
    const FileKindInfo& info = fileKindInfo(kind);
    const FileKindCaptions& captions = fileKindCaptions(kind);
    enableDocumentCommands();
    m_addMenu->showEntriesFor(kind);
    m_document.startNew(kind);
    m_highlighter->setKind(kind);
    m_lineNumbers->reserveFor(0);
    if (kind != FileKind::Zone)
        setWindowTitle(QString::fromUtf8(captions.untitledTitle));
    if (info.caretAtEndOfNew && !info.newDocument.empty())
        moveCaretToEnd();
    if (kind == FileKind::Zone) {
        if (!m_newZone)
            m_newZone = new NewZone(*this, m_dialogs, this);
        m_newZone->showModal();
    }
}

void Form1::openDocument(FileKind kind)
{
    if (!askSaveChanges())
        return;
    // The Add entries switch before the file dialog; a cancelled or failed
    // Open switches them back, and the document keeps its kind.
    m_addMenu->showEntriesFor(kind);
    const FileKindCaptions& info = fileKindCaptions(kind);
    const QString chosen = m_dialogs.openFileName(this, QString::fromUtf8(info.openTitle),
                                                  qtFilter(info), m_document.fileName());
    if (chosen.isEmpty()) {
        m_addMenu->showEntriesFor(m_document.kind());
        return;
    }
    readFile(QString::fromStdString(withDefaultExtension(chosen.toStdString(), kind)), kind);
}

void Form1::openFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        m_dialogs.reportError(
            this, tr("Open"),
            tr("Tessary could not open the file\n%1\n\n%2").arg(path, tr("It does not exist.")));
        m_recent.remove(path);
        showRecentFiles();
        return;
    }
    if (!askSaveChanges())
        return;
    readFile(path, fileKindOfName(path.toStdString()));
}

bool Form1::readFile(const QString& path, std::optional<FileKind> kind)
{
    m_openingBytes = QFileInfo(path).size();
    m_openingKind = kind;
    const QString reason = m_document.open(path, kind);
    if (reason.isEmpty())
        return true;
    m_addMenu->showEntriesFor(m_document.kind());
    // A file that cannot be read is reported, naming the file and the
    // system's reason; the document, its name and kind stay as they were.
    m_dialogs.reportError(this, tr("Open"),
                          tr("Tessary could not open the file\n%1\n\n%2").arg(path, reason));
    return false;
}

void Form1::loadStarted(int steps)
{
    // Until the reading ends, the text area and the menus take no input;
    // the document shows what it held before.
    m_text->setReadOnly(true);
    menuBar()->setEnabled(false);
    m_escapeOpen->setEnabled(true);
    m_editMenu->update();
    if (steps > 2) {
        m_progress->setRange(0, steps);
        m_progress->setValue(0);
        m_progress->show();
        m_cancelOpen->show();
        statusBar()->showMessage(tr("Opening %1...").arg(m_document.loadingFileName()));
    }
}

void Form1::endLoading()
{
    m_text->setReadOnly(false);
    m_editMenu->update();
    menuBar()->setEnabled(true);
    m_escapeOpen->setEnabled(false);
    m_progress->hide();
    m_cancelOpen->hide();
    statusBar()->clearMessage();
}

void Form1::loadFinished()
{
    endLoading();
    m_text->setTextCursor(QTextCursor(m_document.text()));
    setWindowTitle(titleOf(m_document.fileName()));
    m_addMenu->showEntriesFor(m_document.kind());
    if (m_document.kind()) {
        enableDocumentCommands();
    } else {
        // A file of no known kind: it can be saved, but no record dialog is
        // offered, as before the first New.
        m_addMenu->setEnabled(false);
        m_saveAction->setEnabled(true);
        m_saveAsAction->setEnabled(true);
    }
    m_recent.add(m_document.fileName());
    showRecentFiles();
}

bool Form1::save()
{
    if (m_document.fileName().isEmpty())
        return saveAs();
    return writeDocument(m_document.fileName());
}

bool Form1::saveAs()
{
    m_document.fixUpFileEnding();
    QString title, filter;
    if (const auto kind = m_document.kind()) {
        const FileKindCaptions& info = fileKindCaptions(*kind);
        title = QString::fromUtf8(info.saveTitle);
        filter = qtFilter(info);
    }
    const QString chosen = m_dialogs.saveFileName(this, title, filter, m_document.fileName());
    if (chosen.isEmpty())
        return false;
    return writeDocument(
        QString::fromStdString(withDefaultExtension(chosen.toStdString(), m_document.kind())));
}

bool Form1::writeDocument(const QString& path)
{
    const QString reason = m_document.write(path);
    if (!reason.isEmpty()) {
        m_dialogs.reportError(this, tr("Save"),
                              tr("Tessary could not save the file\n%1\n\n%2").arg(path, reason));
        return false;
    }
    setWindowTitle(titleOf(m_document.fileName()));
    m_recent.add(m_document.fileName());
    showRecentFiles();
    return true;
}

void Form1::exit()
{
    close();
}

void Form1::closeEvent(QCloseEvent* event)
{
    m_document.cancelLoading();
    if (!askSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    programSettings().setValue(kGeometryKey, saveGeometry());
    emit programEnding();
}

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event)
{
    if (const auto path = droppedFile(event->mimeData())) {
        event->acceptProposedAction();
        // Not inside the drop: the prompt and the reading run after it.
        QMetaObject::invokeMethod(
            this, [this, p = *path] { openFile(p); }, Qt::QueuedConnection);
    }
}

void Form1::showAbout()
{
    if (!m_about)
        m_about = new About(this);
    m_about->showModal();
}

} // namespace tessary
