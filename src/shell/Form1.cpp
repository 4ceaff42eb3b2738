#include "shell/Form1.h"

#include "shell/FileKindCaptions.h"

#include "checkview/CheckMenu.h"
#include "document/DocumentRules.h"
#include "document/FileNameStyle.h"
#include "document/LocalPath.h"
#include "highlight/WorldHighlighter.h"
#include "mapview/ZoneMapDock.h"
#include "mapview/ZoneMapMenu.h"
#include "model/WorldModel.h"
#include "navigate/NavigateMenu.h"
#include "navigate/Navigator.h"
#include "navigate/ReferencesDock.h"
#include "rooms/NewZone.h"
#include "shell/About.h"
#include "shell/AddMenu.h"
#include "shell/DiskWatch.h"
#include "shell/DockSizes.h"
#include "shell/DocumentTab.h"
#include "shell/DocumentTabs.h"
#include "shell/EditMenu.h"
#include "shell/FileMenu.h"
#include "shell/RecordEditor.h"
#include "shell/RecordUnderCaret.h"
#include "shell/RenumberAction.h"
#include "shell/ReplaceAllProgress.h"
#include "shell/ViewMenu.h"
#include "shell/ZonePrompt.h"
#include "view/CaretPosition.h"
#include "view/CurrentDocument.h"
#include "view/FindBar.h"
#include "view/LineNumberMargin.h"
#include "view/TextArea.h"
#include "world/AllOrNothing.h"
#include "widgets/PlatformDialogs.h"
#include "widgets/Settings.h"
#include "widgets/TextBytes.h"
#include "widgets/Twips.h"
#include "world/ParsedFile.h"
#include "world/RecordPlace.h"
#include "world/WorldFolder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <utility>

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

// Every kind's pattern in one filter, lower case first: "World files (*.wld
// ... *.ZON)".
QString worldFilesFilter()
{
    QStringList lower, upper;
    for (const FileKindCaptions& info : fileKindCaptions()) {
        upper << QString::fromUtf8(info.filterPattern);
        lower << upper.back().toLower();
    }
    return Form1::tr("World files (%1 %2)").arg(lower.join(' '), upper.join(' '));
}

QString lineEndName(LineEnd lineEnd)
{
    return lineEnd == LineEnd::Lf ? QStringLiteral("LF") : QStringLiteral("CR LF");
}

// How the world files in `folder` are named; a kind's folder of a lib/world
// folder that holds none yet follows the folders beside it.
NameCase folderNameCase(const QString& folder)
{
    const std::filesystem::path path(folder.toStdString());
    return nameCaseOfFolder(path, world::hasKindFolder(path.parent_path()));
}

QString titleOf(const QString& name)
{
    return QString::fromStdString(documentTitle(shownPath(name).toStdString()));
}

} // namespace

Form1::Form1(PlatformDialogs& dialogs, QWidget* parent) : QMainWindow(parent), m_dialogs(dialogs)
{
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Tessary"));

    m_current = new CurrentDocument(this);
    m_tabs = new DocumentTabs(this);
    setCentralWidget(m_tabs);
    m_progress = new QProgressBar(this);
    m_progress->setMaximumWidth(200);
    m_progress->hide();
    m_replaceAll = new ReplaceAllProgress(*this, *m_tabs->tabBar());
    addTab();
    connect(m_tabs, &QTabWidget::currentChanged, this, &Form1::showCurrentTab);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
        m_tabs->setCurrentIndex(index);
        closeTab();
    });

    statusBar()->addPermanentWidget(m_progress);
    // A long Open can be stopped: with this button beside the progress, or Esc.
    m_cancelOpen = new QPushButton(tr("Cancel"), this);
    m_cancelOpen->setObjectName("CancelOpen");
    m_cancelOpen->hide();
    statusBar()->addPermanentWidget(m_cancelOpen);
    m_escapeOpen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escapeOpen->setEnabled(false);
    statusBar()->addPermanentWidget(new RecordUnderCaret(*m_current, *statusBar()));
    statusBar()->addPermanentWidget(new CaretPosition(*m_current, this));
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
    restoreGeometry(programSettings().value(settingsKey::kWindowGeometry).toByteArray());
    m_dockSizes = new DockSizes(*this);
    m_dockSizes->restore();
    m_dockSizes->watchDocks();
    // The references are made for a record: none yet.
    m_navigateMenu->referencesDock()->hide();
    setAcceptDrops(true);

    auto cancel = [this] { document().cancelLoading(); };
    connect(m_cancelOpen, &QPushButton::clicked, this, cancel);
    connect(m_escapeOpen, &QShortcut::activated, this, cancel);
    m_current->follow(this, [this](QObject* context) {
        connect(&document(), &Document::lineEndChanged, context,
                [this](LineEnd lineEnd) { showLineEnd(lineEnd); });
        showLineEnd(document().lineEnd());
    });
}

Form1::~Form1()
{
    // The tabs go before the menus and docks that follow their documents,
    // and no other tab comes to the front while they go.
    disconnect(m_tabs, nullptr, this, nullptr);
    delete m_tabs;
}

Document& Form1::document()
{
    return currentTab()->document();
}

const Document& Form1::document() const
{
    return currentTab()->document();
}

TextArea* Form1::textArea() const
{
    return currentTab()->textArea();
}

WorldHighlighter* Form1::highlighter() const
{
    return currentTab()->highlighter();
}

FindBar* Form1::findBar() const
{
    return currentTab()->findBar();
}

WorldModel& Form1::worldModel()
{
    return currentTab()->worldModel();
}

const WorldModel& Form1::worldModel() const
{
    return currentTab()->worldModel();
}

DocumentTab* Form1::currentTab() const
{
    return m_tabs->current();
}

int Form1::tabCount() const
{
    return m_tabs->count();
}

DocumentTab* Form1::tab(int index) const
{
    return m_tabs->at(index);
}

DocumentTab* Form1::addTab()
{
    auto* tab = new DocumentTab(m_dialogs, m_worlds, m_tabs);
    Document& document = tab->document();
    connect(&document, &Document::loadStarted, this,
            [this, tab](int steps) { loadStarted(tab, steps); });
    connect(&document, &Document::loadProgress, m_progress, &QProgressBar::setValue);
    connect(&document, &Document::loadFinished, this, [this, tab] { loadFinished(tab); });
    connect(&document, &Document::loadFailed, this, [this, tab](const QString& reason) {
        endLoading();
        reportOpenFailure(tab->document().loadingFileName(), reason);
    });
    connect(&document, &Document::loadCancelled, this, [this] {
        endLoading();
        statusBar()->showMessage(tr("Open cancelled: the document is as it was."), 10000);
    });
    connect(&document, &Document::charactersReplaced, this, [this](int count) {
        statusBar()->showMessage(
            count == 1
                ? tr("1 character has no single byte in a world file and was replaced by \"?\".")
                : tr("%1 characters have no single byte in a world file and were replaced by "
                     "\"?\".")
                      .arg(count),
            10000);
    });
    // A file dropped on the text opens in a tab of its own.
    connect(
        tab->textArea(), &TextArea::fileDropped, this,
        [this](const QString& path) { openFileInNewTab(path); }, Qt::QueuedConnection);
    connect(tab->textArea(), &TextArea::wrapHeld, this, &Form1::reportWrapHeld);
    connect(tab->textArea(), &TextArea::lineRefused, this, [this](std::size_t length) {
        statusBar()->showMessage(
            tr("Not put in: it would make a line of %1 characters, and a line may have at most "
               "%2 (a file with a longer one is not opened).")
                .arg(length)
                .arg(kLongestLine),
            10000);
    });
    m_replaceAll->watch(*tab->findBar(), *tab->textArea());
    connect(tab, &DocumentTab::captionChanged, this, [this, tab] {
        if (tab == currentTab())
            setWindowTitle(tab->title());
    });
    m_tabs->add(tab);
    listOpenDocuments();
    // The first tab: before the tab widget tells of a current one.
    showCurrentTab();
    return tab;
}

void Form1::listOpenDocuments()
{
    std::vector<CurrentDocument::Parts> open;
    for (int i = 0; i < m_tabs->count(); ++i)
        open.push_back(tab(i)->parts());
    m_current->setOpen(std::move(open));
}

void Form1::showCurrentTab()
{
    DocumentTab* tab = currentTab();
    if (!tab)
        return;
    m_current->setParts(tab->parts());
    setWindowTitle(tab->title());
    // A tab closed leaves its menus' states to the one in front.
    if (m_addMenu)
        m_addMenu->updateCommands();
    // Once the tab widget has done with the change: the keys go to the text.
    QMetaObject::invokeMethod(
        tab->textArea(), [text = tab->textArea()] { text->setFocus(); }, Qt::QueuedConnection);
}

void Form1::setTitle(const QString& title)
{
    currentTab()->setTitle(title);
}

void Form1::createMenus()
{
    m_fileMenu = new FileMenu(menuBar(), *m_current, this);
    connect(m_fileMenu, &FileMenu::newChosen, this, &Form1::newDocument);
    connect(m_fileMenu, &FileMenu::openChosen, this, &Form1::openDocument);
    connect(m_fileMenu, &FileMenu::openInNewTabChosen, this, &Form1::openInNewTab);
    connect(m_fileMenu, &FileMenu::openZoneChosen, this, &Form1::openZone);
    connect(m_fileMenu, &FileMenu::recentChosen, this, &Form1::openFile);
    connect(m_fileMenu, &FileMenu::saveChosen, this, &Form1::save);
    connect(m_fileMenu, &FileMenu::saveAsChosen, this, &Form1::saveAs);
    connect(m_fileMenu, &FileMenu::saveAllChosen, this, &Form1::saveAll);
    connect(m_fileMenu, &FileMenu::closeTabChosen, this, &Form1::closeTab);
    connect(m_fileMenu, &FileMenu::exitChosen, this, &Form1::exit);
    m_lineEndIndicator->setMenu(m_fileMenu->lineEndsMenu());
    m_editMenu = new EditMenu(menuBar(), *m_current, this);
    QMenu* editEntries = nullptr;
    for (QAction* entry : menuBar()->actions())
        if (entry->objectName() == QLatin1String("mnuEdit"))
            editEntries = entry->menu();
    auto* renumber = new RenumberAction(*m_current, *m_tabs, m_dialogs, editEntries, this);
    connect(m_editMenu, &EditMenu::renumberChosen, renumber, &RenumberAction::run);
    if (editEntries)
        new RecordEditor(*this, *editEntries, *m_current, *this, m_windows, m_dialogs);
    new ViewMenu(menuBar(), *m_current);
    m_addMenu = new AddMenu(menuBar(), *m_current, *this, m_windows, m_dialogs, this);
    m_checkMenu = new CheckMenu(menuBar(), *this, *m_current, m_dialogs);
    m_navigateMenu = new NavigateMenu(menuBar(), *this, *m_current);
    connect(&m_navigateMenu->navigator(), &Navigator::openRequested, this, &Form1::openFileAt);
    QAction* about = menuBar()->addAction(tr("A&bout..."), this, &Form1::showAbout);
    about->setObjectName("mnuAbout");
    auto* map = new ZoneMapMenu(menuBar(), *this, *m_current, m_dialogs);
    connect(map->dock(), &ZoneMapDock::jumping, &m_navigateMenu->navigator(),
            &Navigator::rememberPlace);
}

void Form1::showLineEnd(LineEnd lineEnd)
{
    m_lineEndIndicator->setText(lineEndName(lineEnd));
}

void Form1::insertRecord(std::string_view record)
{
    insertRecordWithExits(record, {});
}

RoomSide Form1::roomSide(int room, int direction) const
{
    RoomSide side;
    if (document().kind() != FileKind::World)
        return side;
    for (const world::LiveRecord& record : worldModel().documentRecords().records()) {
        if (record.type != world::RecordType::Room || record.vnum != room)
            continue;
        side.inDocument = true;
        for (const world::LiveReference& reference : record.references)
            if (reference.role == world::ReferenceRole::ExitRoom && reference.index == direction)
                side.exitTo = reference.vnum;
        break;
    }
    return side;
}

void Form1::putRecordWithExits(int position, int length, std::string_view record,
                               std::vector<AddedExit> exits)
{
    // Each exit goes into its room after the room's exits.
    std::vector<int> rooms;
    for (const AddedExit& exit : exits)
        rooms.push_back(exit.room);
    const world::Span replaced{static_cast<std::size_t>(position),
                               static_cast<std::size_t>(position + length)};
    const std::vector<std::optional<std::size_t>> places = world::placeExits(
        worldModel().documentRecords(), rooms, replaced, worldModel().server(),
        [this](std::size_t begin, std::size_t end) { return worldModel().textOf(begin, end); });
    std::vector<std::pair<Document::Span, QString>> edits;
    for (std::size_t i = 0; i < exits.size(); ++i)
        if (places[i])
            edits.push_back(
                {{static_cast<int>(*places[i]), 0}, Document::recordText(exits[i].block)});
    // The caret goes to the record's end, once the exits before it are in.
    const QString recordText = Document::recordText(record);
    int end = position + static_cast<int>(recordText.size());
    for (const auto& [span, block] : edits)
        if (span.position <= position)
            end += static_cast<int>(block.size());
    edits.push_back({{position, length}, recordText});
    document().replaceEach(std::move(edits));
    QTextCursor caret(document().shownText());
    caret.setPosition(end);
    textArea()->setTextCursor(caret);
}

void Form1::tell(const QString& message)
{
    statusBar()->showMessage(message, 10000);
}

void Form1::insertRecordWithExits(std::string_view record, std::vector<AddedExit> exits)
{
    // The record goes in at the caret when the server reads such a record
    // there; else at the nearest place after it that it does, and the status
    // bar says where.
    int position = textArea()->textCursor().selectionStart();
    std::string text(record);
    if (const std::optional<FileKind> kind = document().kind()) {
        // Only the records around the caret are read for it.
        const WorldModel::TextAround around = worldModel().textAround(position);
        const std::size_t caret =
            std::min(static_cast<std::size_t>(position) - around.begin + around.headLength,
                     around.bytes.size());
        const world::RecordPlace place =
            world::placeRecord(around.bytes, *kind, world::insertedRecordOf(*kind, record), caret,
                               worldModel().server());
        position = static_cast<int>(place.offset - around.headLength + around.begin);
        if (place.lineEndFirst)
            text.insert(0, "\r\n");
        if (!place.atCaret)
            statusBar()->showMessage(QString::fromStdString(place.description), 10000);
    }
    int end = 0;
    if (exits.empty()) {
        end = document().insert(position, text);
    } else {
        putRecordWithExits(position, 0, text, std::move(exits));
        end = textArea()->textCursor().position();
    }
    // The caret goes to the end of the record, so that records added one
    // after another stay in the order they were added (the server finds
    // rooms by a binary search over ascending numbers). A selection is not
    // replaced: its text follows the record.
    QTextCursor caret(document().shownText());
    caret.setPosition(end);
    textArea()->setTextCursor(caret);
    textArea()->ensureCursorVisible();
}

void Form1::replaceDocument(std::string_view bytes)
{
    document().replaceAll(bytes);
}

void Form1::setDocumentTitle(const QString& title)
{
    setTitle(title);
}

std::optional<int> Form1::nextFreeVnum(world::RecordType type) const
{
    return worldModel().nextFreeVnum(type, textArea()->textCursor().position());
}

void Form1::moveCaretToEnd()
{
    textArea()->moveCursor(QTextCursor::End);
}

std::string_view Form1::checkServerName() const
{
    return world::serverName(m_checkMenu->server());
}

bool Form1::crLfLineEnds() const
{
    return document().lineEnd() == LineEnd::CrLf;
}

bool Form1::addAnyway(QWidget* dialog, const QString& problems)
{
    return m_dialogs.askAddAnyway(dialog, tr("Add Record"), problems);
}

bool Form1::askSaveChanges()
{
    if (!document().changed())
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
    // The zone header is asked before anything changes: its Cancel leaves
    // the document as it was.
    if (kind == FileKind::Zone) {
        if (!m_newZone)
            m_newZone = new NewZone(*this, m_dialogs, this);
        if (!m_newZone->askHeader())
            return;
    }
    const FileKindInfo& info = fileKindInfo(kind);
    const FileKindCaptions& captions = fileKindCaptions(kind);
    document().startNew(kind, lineEndForNew());
    currentTab()->diskWatch().forget();
    textArea()->holdWrapFor(0);
    currentTab()->lineNumbers()->reserveFor(0);
    if (kind != FileKind::Zone)
        setTitle(QString::fromUtf8(captions.untitledTitle));
    if (info.caretAtEndOfNew && !info.newDocument.empty())
        moveCaretToEnd();
    if (kind == FileKind::Zone)
        m_newZone->writeHeader();
}

void Form1::openDocument(FileKind kind)
{
    if (!askSaveChanges())
        return;
    // The Add entries switch before the file dialog; a cancelled or failed
    // Open switches them back, and the document keeps its kind.
    m_addMenu->showEntriesFor(kind);
    const FileKindCaptions& info = fileKindCaptions(kind);
    // Any file can be opened (the index files have no extension): the
    // name is read as chosen.
    const QString chosen =
        m_dialogs.openFileName(this, QString::fromUtf8(info.openTitle),
                               qtFilter(info) + tr(";;All files (*)"), document().fileName());
    if (chosen.isEmpty()) {
        m_addMenu->updateCommands();
        return;
    }
    readFile(chosen, kind);
}

LineEnd Form1::lineEndForNew() const
{
    if (!m_lastFile.isEmpty()) {
        const std::filesystem::path last(QFileInfo(m_lastFile).absoluteFilePath().toStdString());
        if (const auto folder = WorldModel::worldFolderOf(last)) {
            const std::shared_ptr<const world::ParsedWorld> world = worldModel().world();
            if (world && worldModel().worldFolder() == *folder) {
                LineEndTally tally;
                for (const world::ParsedFile& file : world->files)
                    tally.add(file.bytes);
                return tally.prevailing();
            }
            return m_lastLineEnd;
        }
    }
    return FileMenu::newFileLineEnd();
}

QString Form1::untitledPath() const
{
    const std::optional<FileKind> kind = document().kind();
    if (!kind)
        return {};
    // In the folder of the file last read or written (of a lib/world folder:
    // its folder for the kind), named in its style.
    QString folder = m_lastFile.isEmpty() ? QString() : QFileInfo(m_lastFile).absolutePath();
    if (!folder.isEmpty()) {
        const std::filesystem::path last(QFileInfo(m_lastFile).absoluteFilePath().toStdString());
        if (const auto world = WorldModel::worldFolderOf(last)) {
            const std::filesystem::path kindFolder = *world / world::kindFolderName(*kind);
            std::error_code error;
            if (std::filesystem::is_directory(kindFolder, error))
                folder = QString::fromStdString(kindFolder.string());
        }
    }
    const NameCase style = folder.isEmpty() ? NameCase::Upper : folderNameCase(folder);
    std::string zoneNumber;
    const world::LiveRecords& records = worldModel().documentRecords();
    if (*kind == FileKind::Zone && !records.empty() &&
        records.at(0).type == world::RecordType::Zone)
        zoneNumber = std::to_string(records.at(0).vnum);
    const QString name = QString::fromStdString(untitledName(*kind, style, zoneNumber));
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

bool Form1::reportMissing(const QString& path)
{
    std::error_code ec;
    if (std::filesystem::exists(localPath(path), ec))
        return true;
    reportOpenFailure(path, tr("It does not exist."));
    m_fileMenu->removeRecent(path);
    return false;
}

void Form1::openFile(const QString& path)
{
    if (!reportMissing(path))
        return;
    if (!askSaveChanges())
        return;
    readFile(path, fileKindOfName(localBytes(path)));
}

void Form1::openFileAt(QString path, int position)
{
    openFileInNewTab(std::move(path), position);
}

void Form1::openFileInNewTab(QString path, std::optional<int> position)
{
    // The path is taken whole: what named it (a list of references) may
    // change once another tab is in front.
    if (m_tabs->isLoading())
        return;
    if (DocumentTab* open = m_tabs->tabOfFile(path)) {
        m_tabs->setCurrentWidget(open);
        if (position)
            open->showPosition(*position);
        return;
    }
    if (!reportMissing(path))
        return;
    // The empty document of the start gives its tab to the file.
    DocumentTab* tab = currentTab()->isStarted() ? addTab() : currentTab();
    tab->setCaretAfterOpen(position);
    if (!readFile(path, fileKindOfName(localBytes(path)))) {
        tab->setCaretAfterOpen(std::nullopt);
        if (tab->isStarted() || m_tabs->count() == 1)
            return;
        m_tabs->removeTab(m_tabs->indexOf(tab));
        delete tab;
        listOpenDocuments();
    }
}

void Form1::openInNewTab()
{
    const QString chosen =
        m_dialogs.openFileName(this, tr("Open in New Tab"),
                               worldFilesFilter() + tr(";;All files (*)"), document().fileName());
    if (!chosen.isEmpty())
        openFileInNewTab(chosen);
}

void Form1::openZone()
{
    const std::shared_ptr<const world::ParsedWorld> world = worldModel().world();
    openFilesInTabs(ZonePrompt::ask(this, m_dialogs, worldModel().worldFolder(),
                                    world ? &world->folder : nullptr));
}

void Form1::openFilesInTabs(const QStringList& paths)
{
    for (const QString& path : paths) {
        // Not into a window closed meanwhile.
        if (!isVisible())
            return;
        openFileInNewTab(path);
        // Each file is in before the next is read: the window reads one at a
        // time.
        while (m_tabs->isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool Form1::closeTab()
{
    if (m_tabs->isLoading() || !askSaveChanges())
        return false;
    DocumentTab* closing = currentTab();
    // The last tab leaves an empty document, as at the start.
    if (m_tabs->count() == 1)
        addTab();
    m_tabs->removeTab(m_tabs->indexOf(closing));
    delete closing;
    listOpenDocuments();
    return true;
}

bool Form1::readFile(const QString& path, std::optional<FileKind> kind)
{
    // A change another program left half done in the file's world is
    // finished first.
    if (const std::optional<std::filesystem::path> world =
            world::worldFolderOfFile(localPath(path)))
        if (const std::string note = world::recoveryNote(*world); !note.empty())
            statusBar()->showMessage(QString::fromStdString(note), 10000);
    const QString reason = document().open(path, kind);
    if (reason.isEmpty())
        return true;
    m_addMenu->updateCommands();
    // A file that cannot be read is reported, naming the file and the
    // system's reason; the document, its name and kind stay as they were.
    reportOpenFailure(path, reason);
    return false;
}

void Form1::reportOpenFailure(const QString& path, const QString& reason)
{
    m_dialogs.reportError(
        this, tr("Open"),
        tr("Tessary could not open the file\n%1\n\n%2").arg(shownPath(path), reason));
}

void Form1::loadStarted(DocumentTab* tab, int steps)
{
    // Until the reading ends, the text area, the menus and the tabs take no
    // input; the document shows what it held before.
    tab->textArea()->setReadOnly(true);
    menuBar()->setEnabled(false);
    m_tabs->tabBar()->setEnabled(false);
    m_escapeOpen->setEnabled(true);
    m_editMenu->update();
    if (steps > 2) {
        m_progress->setRange(0, steps);
        m_progress->setValue(0);
        m_progress->show();
        m_cancelOpen->show();
        statusBar()->showMessage(
            tr("Opening %1...").arg(shownPath(tab->document().loadingFileName())));
    }
}

void Form1::endLoading()
{
    for (int i = 0; i < m_tabs->count(); ++i)
        tab(i)->textArea()->setReadOnly(false);
    m_editMenu->update();
    menuBar()->setEnabled(true);
    m_tabs->tabBar()->setEnabled(true);
    m_escapeOpen->setEnabled(false);
    m_progress->hide();
    m_cancelOpen->hide();
    statusBar()->clearMessage();
}

void Form1::loadFinished(DocumentTab* tab)
{
    endLoading();
    const Document& document = tab->document();
    if (const std::size_t longest = document.longestLine(); longest > TextArea::kLongestWrapped)
        reportWrapHeld(longest);
    tab->placeCaretAfterOpen();
    m_lastFile = document.fileName();
    m_lastLineEnd = document.lineEnd();
    tab->setTitle(titleOf(document.fileName()));
    m_fileMenu->addRecent(document.fileName());
}

void Form1::reportWrapHeld(std::size_t longestLine)
{
    statusBar()->showMessage(
        tr("Word wrap is off for this document: it has a line of %1 characters.").arg(longestLine));
}

bool Form1::save()
{
    if (document().fileName().isEmpty())
        return saveAs();
    return writeDocument(document().fileName());
}

bool Form1::saveAs()
{
    QString title, filter;
    if (const auto kind = document().kind()) {
        const FileKindCaptions& info = fileKindCaptions(*kind);
        title = QString::fromUtf8(info.saveTitle);
        filter = qtFilter(info);
    }
    const QString initial =
        document().fileName().isEmpty() ? untitledPath() : document().fileName();
    const QString chosen = m_dialogs.saveFileName(this, title, filter, initial);
    if (chosen.isEmpty())
        return false;
    // A name typed without extension gets the kind's, in the style of the
    // folder's names.
    const NameCase style = folderNameCase(QFileInfo(chosen).absolutePath());
    // The file's ending is fixed up in what is written, and joins the
    // document only once the file is: a cancelled, refused or failed Save As
    // leaves the document as it was.
    return writeDocument(QString::fromStdString(withDefaultExtension(chosen.toStdString(),
                                                                     document().kind(), style)),
                         document().fileEndingFixUp());
}

bool Form1::saveAll()
{
    DocumentTab* front = currentTab();
    m_saved.clear();
    m_savingAll = true;
    bool written = true;
    for (int i = 0; i < m_tabs->count() && written; ++i) {
        if (!tab(i)->document().changed())
            continue;
        m_tabs->setCurrentIndex(i);
        written = save();
    }
    m_savingAll = false;
    m_tabs->setCurrentWidget(front);
    if (written && m_saved.isEmpty())
        statusBar()->showMessage(tr("Nothing to save: every document is as its file."), 10000);
    else if (!m_saved.isEmpty())
        statusBar()->showMessage(tr("Saved %1").arg(m_saved.join(QStringLiteral(", "))));
    m_saved.clear();
    return written;
}

bool Form1::writeDocument(const QString& path, const std::string& append)
{
    if (!currentTab()->diskWatch().mayWrite(path))
        return false;
    const QString reason = document().write(path, append);
    if (!reason.isEmpty()) {
        m_dialogs.reportError(
            this, tr("Save"),
            tr("Tessary could not save the file\n%1\n\n%2").arg(shownPath(path), reason));
        return false;
    }
    currentTab()->diskWatch().known(path);
    // "Saved 30.wld (40,112 bytes)": the file as it is on the disk now.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(localPath(document().fileName()), ec);
    const QString saved = tr("%1 (%2 bytes)")
                              .arg(shownPath(QFileInfo(document().fileName()).fileName()),
                                   QLocale(QLocale::English, QLocale::UnitedStates)
                                       .toString(ec ? qint64(0) : static_cast<qint64>(size)));
    if (m_savingAll)
        m_saved << saved;
    statusBar()->showMessage(tr("Saved %1").arg(saved));
    m_lastFile = document().fileName();
    m_lastLineEnd = document().lineEnd();
    setTitle(titleOf(document().fileName()));
    m_fileMenu->addRecent(document().fileName());
    return true;
}

void Form1::exit()
{
    close();
}

void Form1::closeEvent(QCloseEvent* event)
{
    for (int i = 0; i < m_tabs->count(); ++i)
        tab(i)->document().cancelLoading();
    // Each changed document is asked for in front, in the order of the tabs;
    // a Cancel keeps the window and every document.
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (!tab(i)->document().changed())
            continue;
        m_tabs->setCurrentIndex(i);
        if (!askSaveChanges()) {
            event->ignore();
            return;
        }
    }
    event->accept();
    programSettings().setValue(settingsKey::kWindowGeometry, saveGeometry());
    m_dockSizes->save();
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
        // Not inside the drop: the reading runs after it.
        QMetaObject::invokeMethod(
            this, [this, p = *path] { openFileInNewTab(p); }, Qt::QueuedConnection);
    }
}

void Form1::showAbout()
{
    if (!m_about)
        m_about = new About(this);
    m_about->showModal();
}

} // namespace tessary
