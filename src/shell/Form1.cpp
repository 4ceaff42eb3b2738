#include "shell/Form1.h"

#include "checkview/CheckDock.h"
#include "common/PlatformDialogs.h"
#include "common/TextBytes.h"
#include "common/Twips.h"
#include "document/DocumentRules.h"
#include "highlight/WorldHighlighter.h"
#include "mobiles/AddMobE.h"
#include "mobiles/AddMobS.h"
#include "objects/AddObject.h"
#include "rooms/AddExtraDesc.h"
#include "rooms/AddZoneCmd.h"
#include "rooms/FormAddRoom.h"
#include "rooms/NewZone.h"
#include "shell/About.h"
#include "shell/FindBar.h"
#include "shell/GoToLine.h"
#include "shell/LineNumberMargin.h"
#include "shell/Settings.h"
#include "shell/TextArea.h"
#include "shops/AddShop.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace tessary {

namespace {

// The file dialogs' filter of a kind: its pattern in lower and in upper
// case, so that the lower-case names of a Unix server's files show too.
QString qtFilter(const FileKindInfo& info)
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
// The server whose loader a check follows: "3.0" or "3.1".
const QString kCheckServerKey = QStringLiteral("check/server");

QString titleOf(const QString& name)
{
    return fromBytes(documentTitle(toBytes(name)));
}

// The platform's keys for a command, or `fallback` where it has none.
QList<QKeySequence> keysFor(QKeySequence::StandardKey key, const char* fallback)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty())
        keys << QKeySequence(QString::fromLatin1(fallback));
    return keys;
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
    m_caretPosition = new QLabel(this);
    m_caretPosition->setObjectName("CaretPosition");
    statusBar()->addPermanentWidget(m_caretPosition);
    m_lineEndIndicator = new QToolButton(this);
    m_lineEndIndicator->setObjectName("LineEndsIndicator");
    m_lineEndIndicator->setAutoRaise(true);
    m_lineEndIndicator->setPopupMode(QToolButton::InstantPopup);
    m_lineEndIndicator->setToolTip(tr("The document's line ends: click to change them"));
    statusBar()->addPermanentWidget(m_lineEndIndicator);

    m_standardFont = m_text->font();
    m_view = loadViewChoices();
    createMenus();
    applyView();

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
    connect(&m_document, &Document::textReplaced, this, &Form1::watchText);
    connect(&m_document, &Document::loadFailed, this, [this](const QString& reason) {
        endLoading();
        showAddEntries(m_document.kind());
        m_dialogs.reportError(this, tr("Open"),
                              tr("Tessary could not open the file\n%1\n\n%2")
                                  .arg(m_document.loadingFileName(), reason));
    });
    connect(&m_document, &Document::loadCancelled, this, [this] {
        endLoading();
        showAddEntries(m_document.kind());
        statusBar()->showMessage(tr("Open cancelled: the document is as it was."), 10000);
    });
    connect(m_cancelOpen, &QPushButton::clicked, &m_document, &Document::cancelLoading);
    connect(m_escapeOpen, &QShortcut::activated, &m_document, &Document::cancelLoading);
    connect(&m_document, &Document::lineEndChanged, this, &Form1::showLineEnd);
    connect(m_text, &TextArea::fileDropped, this, &Form1::openFile, Qt::QueuedConnection);
    showLineEnd(m_document.lineEnd());
    watchText(m_document.text());
    connect(m_text, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // One look-up for a run of moves in the same turn.
        if (m_caretQueued)
            return;
        m_caretQueued = true;
        QMetaObject::invokeMethod(this, &Form1::showCaretPosition, Qt::QueuedConnection);
    });
    showCaretPosition();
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
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->menuAction()->setObjectName("mnuFile");
    QMenu* newMenu = file->addMenu(tr("&New"));
    newMenu->menuAction()->setObjectName("mnuNew");
    for (const FileKindInfo& info : fileKinds()) {
        QAction* a = newMenu->addAction(QString::fromUtf8(info.newCaption));
        a->setObjectName(QString::fromUtf8(info.newName));
        connect(a, &QAction::triggered, this, [this, kind = info.kind] { newDocument(kind); });
    }
    QMenu* openMenu = file->addMenu(tr("&Open"));
    openMenu->menuAction()->setObjectName("mnuOpen");
    for (const FileKindInfo& info : fileKinds()) {
        QAction* a = openMenu->addAction(QString::fromUtf8(info.openCaption));
        a->setObjectName(QString::fromUtf8(info.openName));
        connect(a, &QAction::triggered, this, [this, kind = info.kind] { openDocument(kind); });
    }
    m_recentMenu = file->addMenu(tr("&Recent Files"));
    m_recentMenu->menuAction()->setObjectName("mnuRecent");
    showRecentFiles();
    m_saveAction = file->addAction(tr("&Save"), this, &Form1::save);
    m_saveAction->setObjectName("mnuSave");
    m_saveAction->setShortcuts(keysFor(QKeySequence::Save, "Ctrl+S"));
    m_saveAsAction = file->addAction(tr("Save &As..."), this, &Form1::saveAs);
    m_saveAsAction->setObjectName("mnuSaveAs");
    m_saveAsAction->setShortcuts(keysFor(QKeySequence::SaveAs, "Ctrl+Shift+S"));
    createLineEndsMenu(file);
    file->addSeparator()->setObjectName("mnuFileSep");
    QAction* exitAction = file->addAction(tr("E&xit"), this, &Form1::exit);
    exitAction->setObjectName("mnuExit");
    exitAction->setShortcuts(keysFor(QKeySequence::Quit, "Ctrl+Q"));

    createEditMenu();
    createViewMenu();

    m_addMenu = menuBar()->addMenu(tr("&Add"));
    m_addMenu->menuAction()->setObjectName("mnuAdd");
    auto add = [this](AddEntry entry, const char* name, const QString& caption, auto slot) {
        QAction* a = m_addMenu->addAction(caption, this, slot);
        a->setObjectName(name);
        m_addActions[entry] = a;
    };
    add(AddEntry::Room, "mnuAddRoom", tr("&Room..."), &Form1::addRoom);
    QMenu* mobiles = m_addMenu->addMenu(tr("&Mobile"));
    mobiles->menuAction()->setObjectName("mnuAddMob");
    m_addActions[AddEntry::Mobile] = mobiles->menuAction();
    mobiles->addAction(tr("Type &S..."), this, &Form1::addSimpleMobile)
        ->setObjectName("mnuAddSMob");
    mobiles->addAction(tr("Type &E..."), this, &Form1::addEnhancedMobile)
        ->setObjectName("mnuAddEMob");
    add(AddEntry::Object, "mnuAddObject", tr("&Object..."), &Form1::addObject);
    add(AddEntry::ZoneCommand, "mnuAddZoneCmd", tr("&Zone Command..."), &Form1::addZoneCommand);
    add(AddEntry::Shop, "mnuAddShop", tr("&Shop..."), &Form1::addShop);
    QAction* sep = m_addMenu->addSeparator();
    sep->setObjectName("mnuAddSep");
    m_addActions[AddEntry::Separator] = sep;
    add(AddEntry::ExtraDesc, "mnuAddExtraDesc", tr("&Extra Desc..."), &Form1::addExtraDesc);

    createCheckMenu();

    QAction* about = menuBar()->addAction(tr("A&bout..."), this, &Form1::showAbout);
    about->setObjectName("mnuAbout");

    m_addMenu->menuAction()->setEnabled(false);
    m_saveAction->setEnabled(false);
    m_saveAsAction->setEnabled(false);
}

void Form1::createEditMenu()
{
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->menuAction()->setObjectName("mnuEdit");
    auto add = [this, edit](const char* name, const QString& caption, QList<QKeySequence> keys,
                            auto slot) {
        QAction* a = edit->addAction(caption, this, slot);
        a->setObjectName(name);
        a->setShortcuts(keys);
        return a;
    };
    m_undoAction = add("mnuUndo", tr("&Undo"), keysFor(QKeySequence::Undo, "Ctrl+Z"),
                       [this] { m_text->undo(); });
    m_redoAction = add("mnuRedo", tr("&Redo"), keysFor(QKeySequence::Redo, "Ctrl+Shift+Z"),
                       [this] { m_text->redo(); });
    edit->addSeparator();
    m_cutAction =
        add("mnuCut", tr("Cu&t"), keysFor(QKeySequence::Cut, "Ctrl+X"), [this] { m_text->cut(); });
    m_copyAction = add("mnuCopy", tr("&Copy"), keysFor(QKeySequence::Copy, "Ctrl+C"),
                       [this] { m_text->copy(); });
    m_pasteAction = add("mnuPaste", tr("&Paste"), keysFor(QKeySequence::Paste, "Ctrl+V"),
                        [this] { m_text->paste(); });
    m_deleteAction = add("mnuDelete", tr("&Delete"), keysFor(QKeySequence::Delete, "Del"), [this] {
        QTextCursor selection = m_text->textCursor();
        selection.removeSelectedText();
        m_text->setTextCursor(selection);
    });
    m_selectAllAction =
        add("mnuSelectAll", tr("Select &All"), keysFor(QKeySequence::SelectAll, "Ctrl+A"),
            [this] { m_text->selectAll(); });
    edit->addSeparator();
    add("mnuFind", tr("&Find..."), keysFor(QKeySequence::Find, "Ctrl+F"),
        [this] { m_findBar->open(false); });
    m_findNextAction = add("mnuFindNext", tr("Find &Next"), keysFor(QKeySequence::FindNext, "F3"),
                           [this] { m_findBar->findNext(); });
    m_findPreviousAction =
        add("mnuFindPrevious", tr("Find Pre&vious"),
            keysFor(QKeySequence::FindPrevious, "Shift+F3"), [this] { m_findBar->findPrevious(); });
    m_replaceAction = add("mnuReplace", tr("R&eplace..."), keysFor(QKeySequence::Replace, "Ctrl+H"),
                          [this] { m_findBar->open(true); });
    edit->addSeparator();
    // No standard key; Ctrl+G is Find Next on some desktops.
    add("mnuGoToLine", tr("&Go to Line..."), {QKeySequence(Qt::CTRL | Qt::Key_L)},
        [this] { goToLine(); });

    connect(m_text, &QPlainTextEdit::undoAvailable, this, &Form1::updateEditActions);
    connect(m_text, &QPlainTextEdit::redoAvailable, this, &Form1::updateEditActions);
    connect(m_text, &QPlainTextEdit::copyAvailable, this, &Form1::updateEditActions);
    connect(m_text, &QPlainTextEdit::textChanged, this, &Form1::updateEditActions);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &Form1::updateEditActions);
    connect(m_findBar, &FindBar::canFindChanged, this, &Form1::updateEditActions);
    updateEditActions();
}

void Form1::updateEditActions()
{
    const bool editable = !m_text->isReadOnly();
    const bool selection = m_text->textCursor().hasSelection();
    m_undoAction->setEnabled(editable && m_document.text()->isUndoAvailable());
    m_redoAction->setEnabled(editable && m_document.text()->isRedoAvailable());
    m_cutAction->setEnabled(editable && selection);
    m_copyAction->setEnabled(selection);
    m_pasteAction->setEnabled(editable && m_text->canPaste());
    m_deleteAction->setEnabled(editable && selection);
    m_selectAllAction->setEnabled(!m_document.text()->isEmpty());
    const bool canFind = !m_findBar->findText().isEmpty();
    m_findNextAction->setEnabled(canFind);
    m_findPreviousAction->setEnabled(canFind);
    m_replaceAction->setEnabled(editable);
}

void Form1::createViewMenu()
{
    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->menuAction()->setObjectName("mnuView");
    QAction* wrap = view->addAction(tr("&Word Wrap"));
    wrap->setObjectName("mnuWordWrap");
    wrap->setCheckable(true);
    wrap->setChecked(m_view.wordWrap);
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        m_view.wordWrap = on;
        applyView();
    });

    QMenu* fonts = view->addMenu(tr("&Font"));
    fonts->menuAction()->setObjectName("mnuFont");
    auto* choice = new QActionGroup(fonts);
    auto addFont = [this, fonts, choice](const char* name, const QString& caption,
                                         const QString& family) {
        QAction* a = fonts->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        a->setChecked(family == m_view.fixedFont);
        choice->addAction(a);
        connect(a, &QAction::triggered, this, [this, family] {
            m_view.fixedFont = family;
            applyView();
        });
    };
    addFont("mnuFontStandard", tr("&Standard"), QString());
    fonts->addSeparator();
    for (const QString& family : fixedWidthFamilies()) {
        QString caption = family;
        addFont("mnuFontFixed", caption.replace('&', QStringLiteral("&&")), family);
    }

    m_columnGuideAction = view->addAction(tr("Column &80 Guide"));
    m_columnGuideAction->setObjectName("mnuColumnGuide");
    m_columnGuideAction->setCheckable(true);
    m_columnGuideAction->setChecked(m_view.columnGuide);
    m_columnGuideAction->setToolTip(tr("A faint line at column 80, the width mud clients show "
                                       "descriptions at (with a fixed-width font)"));
    connect(m_columnGuideAction, &QAction::toggled, this, [this](bool on) {
        m_view.columnGuide = on;
        applyView();
    });
}

void Form1::applyView()
{
    applyViewChoices(*m_text, m_view, m_standardFont);
    saveViewChoices(m_view);
    m_columnGuideAction->setEnabled(!m_view.fixedFont.isEmpty());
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

void Form1::watchText(QTextDocument* text)
{
    m_caretLineStart = -1;
    connect(text, &QTextDocument::contentsChange, this, [this](int position) {
        if (position < m_caretLineStart)
            m_caretLineStart = -1;
    });
}

void Form1::showCaretPosition()
{
    m_caretQueued = false;
    // While a file goes in, the caret rides on its end; it is shown when the
    // text is in.
    if (m_document.isLoading())
        return;
    const QTextCursor caret = m_text->textCursor();
    const int position = caret.position();
    const QTextBlock block = caret.block();
    const bool sameLine =
        m_caretLineStart >= block.position() && m_caretLineStart <= position &&
        !block.text()
             .mid(m_caretLineStart - block.position(), position - m_caretLineStart)
             .contains(QChar::LineSeparator);
    if (!sameLine) {
        m_caretLine = m_document.lineOfPosition(position);
        m_caretLineStart = m_document.positionOfLine(m_caretLine);
    }
    m_caretPosition->setText(
        tr("Line %1, Column %2").arg(m_caretLine + 1).arg(position - m_caretLineStart + 1));
}

void Form1::goToLine()
{
    if (!m_goToLine)
        m_goToLine = new GoToLine(this);
    const int current = m_document.lineOfPosition(m_text->textCursor().position());
    if (const auto line = m_goToLine->ask(current + 1, m_document.lineCount())) {
        QTextCursor caret(m_document.text());
        caret.setPosition(m_document.positionOfLine(*line - 1));
        m_text->setTextCursor(caret);
        m_text->centerCursor();
    }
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

void Form1::createCheckMenu()
{
    QMenu* menu = menuBar()->addMenu(tr("&Check"));
    menu->menuAction()->setObjectName("mnuCheck");
    QAction* check = menu->addAction(tr("&Check"), this, &Form1::checkDocument);
    check->setObjectName("mnuCheckDocument");
    check->setShortcut(Qt::Key_F7);
    menu->addAction(tr("Check &World..."), this, &Form1::checkWorld)
        ->setObjectName("mnuCheckWorld");
    menu->addSeparator()->setObjectName("mnuCheckSep");

    // The server whose loader the check follows, kept between runs.
    const QString chosen = programSettings().value(kCheckServerKey).toString();
    m_checkServers = new QActionGroup(this);
    const std::tuple<check::Server, const char*, QString> servers[] = {
        {check::Server::V30, "mnuCheckServer30", tr("For the &3.0 Server")},
        {check::Server::V31, "mnuCheckServer31", tr("For the 3.&1 Server")}};
    for (const auto& [server, name, caption] : servers) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        const QString serverName = QString::fromUtf8(check::serverName(server));
        a->setData(serverName);
        a->setChecked(serverName == chosen);
        m_checkServers->addAction(a);
        connect(a, &QAction::triggered, this,
                [serverName] { programSettings().setValue(kCheckServerKey, serverName); });
    }
    if (!m_checkServers->checkedAction())
        m_checkServers->actions().first()->setChecked(true);

    m_checkDock = new CheckDock(m_document, *m_text, m_dialogs, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_checkDock);
    m_checkDock->hide();
}

check::Server Form1::checkServer() const
{
    const QString name = m_checkServers->checkedAction()->data().toString();
    return check::serverFromName(name.toStdString()).value_or(check::Server::V30);
}

void Form1::checkDocument()
{
    m_checkDock->checkDocument(checkServer());
}

void Form1::checkWorld()
{
    m_checkDock->checkWorld(checkServer());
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

void Form1::showAddEntries(std::optional<FileKind> kind)
{
    // Before the first New or Open every entry is there (the menu is disabled).
    for (auto& [entry, action] : m_addActions) {
        bool shown = true;
        if (kind) {
            const std::vector<AddEntry>& entries = fileKindInfo(*kind).addEntries;
            shown = std::find(entries.begin(), entries.end(), entry) != entries.end();
        }
        action->setVisible(shown);
    }
}

void Form1::enableDocumentCommands()
{
    m_addMenu->menuAction()->setEnabled(true);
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
    enableDocumentCommands();
    showAddEntries(kind);
    m_document.startNew(kind);
    m_highlighter->setKind(kind);
    m_lineNumbers->reserveFor(0);
    if (kind != FileKind::Zone)
        setWindowTitle(QString::fromUtf8(info.untitledTitle));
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
    showAddEntries(kind);
    const FileKindInfo& info = fileKindInfo(kind);
    const QString chosen = m_dialogs.openFileName(this, QString::fromUtf8(info.openTitle),
                                                  qtFilter(info), m_document.fileName());
    if (chosen.isEmpty()) {
        showAddEntries(m_document.kind());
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
    showAddEntries(m_document.kind());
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
    updateEditActions();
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
    updateEditActions();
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
    showAddEntries(m_document.kind());
    if (m_document.kind()) {
        enableDocumentCommands();
    } else {
        // A file of no known kind: it can be saved, but no record dialog is
        // offered, as before the first New.
        m_addMenu->menuAction()->setEnabled(false);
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
        const FileKindInfo& info = fileKindInfo(*kind);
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

// The Add entries. Each record dialog is created on its first opening and
// then reused; it is shown modally over the main window.

void Form1::addRoom()
{
    if (!m_addRoom)
        m_addRoom = new FormAddRoom(*this, this);
    m_addRoom->showModal();
}

void Form1::addSimpleMobile()
{
    if (!m_addMobS)
        m_addMobS = new AddMobS(*this, m_windows, m_dialogs, this);
    m_addMobS->showModal();
}

void Form1::addEnhancedMobile()
{
    if (!m_addMobE)
        m_addMobE = new AddMobE(*this, m_windows, m_dialogs, this);
    m_addMobE->showModal();
}

void Form1::addObject()
{
    if (!m_addObject)
        m_addObject = new AddObject(*this, m_windows, this);
    m_addObject->showModal();
}

void Form1::addZoneCommand()
{
    if (!m_addZoneCmd)
        m_addZoneCmd = new AddZoneCmd(*this, m_windows, m_dialogs, this);
    m_addZoneCmd->showModal();
}

void Form1::addShop()
{
    if (!m_addShop)
        m_addShop = new AddShop(*this, m_windows, m_dialogs, this);
    m_addShop->showModal();
}

void Form1::addExtraDesc()
{
    if (!m_addExtraDesc)
        m_addExtraDesc = new AddExtraDesc(*this, this);
    m_addExtraDesc->showModal();
}

void Form1::showAbout()
{
    if (!m_about)
        m_about = new About(this);
    m_about->showModal();
}

} // namespace tessary
