#include "shell/Form1.h"

#include "shell/FileKindCaptions.h"

#include "checkview/CheckMenu.h"
#include "common/PlatformDialogs.h"
#include "common/Settings.h"
#include "common/TextBytes.h"
#include "common/Twips.h"
#include "document/DocumentRules.h"
#include "document/FileNameStyle.h"
#include "highlight/WorldHighlighter.h"
#include "mapview/ZoneMapMenu.h"
#include "model/RecordUnderCaret.h"
#include "model/WorldModel.h"
#include "navigate/NavigateMenu.h"
#include "navigate/Navigator.h"
#include "rooms/NewZone.h"
#include "rooms/RoomRecord.h"
#include "shell/About.h"
#include "shell/AddMenu.h"
#include "shell/DiskWatch.h"
#include "shell/EditMenu.h"
#include "shell/FileMenu.h"
#include "shell/RecordEditor.h"
#include "shell/RenumberAction.h"
#include "shell/ReplaceAllProgress.h"
#include "shell/ViewMenu.h"
#include "view/CaretPosition.h"
#include "view/ChangedOnDiskBar.h"
#include "view/FindBar.h"
#include "view/LineNumberMargin.h"
#include "view/TextArea.h"
#include "world/ParsedFile.h"
#include "world/RecordPlace.h"
#include "world/WorldFolder.h"

#include <QCloseEvent>
#include <QDir>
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

#include <algorithm>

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

// How the world files in `folder` are named; a kind's folder of a lib/world
// folder that holds none yet follows the folders beside it.
NameCase folderNameCase(const QString& folder)
{
    const std::filesystem::path path(folder.toStdString());
    return nameCaseOfFolder(path, world::hasKindFolder(path.parent_path()));
}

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
    // Above the text: the word that another program changed the file.
    m_changedOnDisk = new ChangedOnDiskBar(client);
    layout->addWidget(m_changedOnDisk);
    m_diskWatch = new DiskWatch(m_document, *m_changedOnDisk, m_dialogs, this);
    m_text = new TextArea(m_document, client);
    m_text->setObjectName("Text1");
    layout->addWidget(m_text);
    m_highlighter =
        new WorldHighlighter(m_text, m_document, [this] { return m_text->firstShownBlock(); });
    m_lineNumbers = new LineNumberMargin(m_text, m_document);
    m_model = new WorldModel(m_document, this);
    m_findBar = new FindBar(m_text, m_document, client);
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
    new ReplaceAllProgress(*this, *m_findBar, *m_text);
    statusBar()->addPermanentWidget(new RecordUnderCaret(*m_text, *m_model, this));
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
    restoreGeometry(programSettings().value(settingsKey::kWindowGeometry).toByteArray());
    setAcceptDrops(true);

    connect(&m_document, &Document::loadStarted, this, &Form1::loadStarted);
    connect(&m_document, &Document::loadProgress, m_progress, &QProgressBar::setValue);
    connect(&m_document, &Document::loadFinished, this, &Form1::loadFinished);
    // A text with very long lines is shown without wrap, set before it fills.
    connect(&m_document, &Document::shownTextChanged, this, [this](const QTextDocument* text) {
        const bool opening = text != m_document.text();
        m_text->holdWrapFor(opening ? m_document.loadingLongestLine() : m_document.longestLine());
    });
    // An open that stops shows the document's own text again, wrapped as it was.
    auto restoreWrap = [this] {
        if (m_wrapHeldBeforeOpen)
            m_text->setWrapHeld(true);
    };
    connect(&m_document, &Document::loadFailed, this, [this, restoreWrap](const QString& reason) {
        m_caretAfterOpen.reset();
        restoreWrap();
        endLoading();
        m_dialogs.reportError(this, tr("Open"),
                              tr("Tessary could not open the file\n%1\n\n%2")
                                  .arg(m_document.loadingFileName(), reason));
    });
    connect(&m_document, &Document::loadCancelled, this, [this, restoreWrap] {
        m_caretAfterOpen.reset();
        restoreWrap();
        endLoading();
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
    connect(&m_document, &Document::charactersReplaced, this, reportReplaced);
    connect(m_text, &TextArea::wrapHeld, this, &Form1::reportWrapHeld);
}

Form1::~Form1()
{
    // The text area shows the document's buffer: it goes before the document.
    delete m_text;
}

void Form1::createMenus()
{
    m_fileMenu = new FileMenu(menuBar(), m_document, this);
    connect(m_fileMenu, &FileMenu::newChosen, this, &Form1::newDocument);
    connect(m_fileMenu, &FileMenu::openChosen, this, &Form1::openDocument);
    connect(m_fileMenu, &FileMenu::recentChosen, this, &Form1::openFile);
    connect(m_fileMenu, &FileMenu::saveChosen, this, &Form1::save);
    connect(m_fileMenu, &FileMenu::saveAsChosen, this, &Form1::saveAs);
    connect(m_fileMenu, &FileMenu::exitChosen, this, &Form1::exit);
    m_lineEndIndicator->setMenu(m_fileMenu->lineEndsMenu());
    m_editMenu = new EditMenu(menuBar(), *m_text, m_document, *m_findBar, this);
    auto* renumber = new RenumberAction(m_document, *m_text, m_dialogs, this);
    connect(m_editMenu, &EditMenu::renumberChosen, renumber, &RenumberAction::run);
    for (QAction* entry : menuBar()->actions())
        if (entry->objectName() == QLatin1String("mnuEdit"))
            new RecordEditor(*this, *entry->menu(), m_document, *m_model, *m_text, *this, m_windows,
                             m_dialogs);
    new ViewMenu(menuBar(), *m_text);
    m_addMenu = new AddMenu(menuBar(), m_document, *this, m_windows, m_dialogs, this);
    m_checkMenu = new CheckMenu(menuBar(), *this, m_document, *m_model, *m_text, m_dialogs);
    m_navigateMenu = new NavigateMenu(menuBar(), *this, m_document, *m_text, *m_model);
    connect(&m_navigateMenu->navigator(), &Navigator::openRequested, this, &Form1::openFileAt);
    QAction* about = menuBar()->addAction(tr("A&bout..."), this, &Form1::showAbout);
    about->setObjectName("mnuAbout");
    new ZoneMapMenu(menuBar(), *this, m_document, *m_text, *m_model, m_dialogs);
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
    if (m_document.kind() != FileKind::World)
        return side;
    for (const world::LiveRecord& record : m_model->documentRecords().records()) {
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
    std::vector<std::pair<Document::Span, QString>> edits;
    for (const AddedExit& exit : exits) {
        for (const world::LiveRecord& room : m_model->documentRecords().records()) {
            if (room.type != world::RecordType::Room || room.vnum != exit.room)
                continue;
            const std::string roomText = m_model->textOf(room.span.begin, room.span.end);
            const world::ParsedFile parsed =
                world::parseFile(roomText, FileKind::World, m_model->server());
            const auto at = static_cast<int>(room.span.begin);
            if (!parsed.records().empty() &&
                (at + static_cast<int>(roomText.size()) <= position || at >= position + length)) {
                const std::size_t offset = exitBlockOffset(parsed.records().front(), roomText);
                edits.push_back(
                    {{at + static_cast<int>(offset), 0}, Document::recordText(exit.block)});
            }
            break;
        }
    }
    // The caret goes to the record's end, once the exits before it are in.
    const QString recordText = Document::recordText(record);
    int end = position + static_cast<int>(recordText.size());
    for (const auto& [span, block] : edits)
        if (span.position <= position)
            end += static_cast<int>(block.size());
    edits.push_back({{position, length}, recordText});
    m_document.replaceEach(std::move(edits));
    QTextCursor caret(m_document.shownText());
    caret.setPosition(end);
    m_text->setTextCursor(caret);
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
    int position = m_text->textCursor().selectionStart();
    std::string text(record);
    if (const std::optional<FileKind> kind = m_document.kind()) {
        // Only the records around the caret are read for it.
        const WorldModel::TextAround around = m_model->textAround(position);
        const std::size_t caret =
            std::min(static_cast<std::size_t>(position) - around.begin + around.headLength,
                     around.bytes.size());
        const world::RecordPlace place = world::placeRecord(
            around.bytes, *kind, world::insertedRecordOf(*kind, record), caret, m_model->server());
        position = static_cast<int>(place.offset - around.headLength + around.begin);
        if (place.lineEndFirst)
            text.insert(0, "\r\n");
        if (!place.atCaret)
            statusBar()->showMessage(QString::fromStdString(place.description), 10000);
    }
    int end = 0;
    if (exits.empty()) {
        end = m_document.insert(position, text);
    } else {
        putRecordWithExits(position, 0, text, std::move(exits));
        end = m_text->textCursor().position();
    }
    // The caret goes to the end of the record, so that records added one
    // after another stay in the order they were added (the server finds
    // rooms by a binary search over ascending numbers). A selection is not
    // replaced: its text follows the record.
    QTextCursor caret(m_document.shownText());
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

std::optional<int> Form1::nextFreeVnum(world::RecordType type) const
{
    return m_model->nextFreeVnum(type, m_text->textCursor().position());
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
    m_document.startNew(kind, lineEndForNew());
    m_diskWatch->forget();
    m_text->holdWrapFor(0);
    m_lineNumbers->reserveFor(0);
    if (kind != FileKind::Zone)
        setWindowTitle(QString::fromUtf8(captions.untitledTitle));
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
                               qtFilter(info) + tr(";;All files (*)"), m_document.fileName());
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
            const std::shared_ptr<const world::ParsedWorld> world = m_model->world();
            if (world && m_model->worldFolder() == *folder) {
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
    const std::optional<FileKind> kind = m_document.kind();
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
    const world::LiveRecords& records = m_model->documentRecords();
    if (*kind == FileKind::Zone && !records.empty() &&
        records.at(0).type == world::RecordType::Zone)
        zoneNumber = std::to_string(records.at(0).vnum);
    const QString name = QString::fromStdString(untitledName(*kind, style, zoneNumber));
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void Form1::openFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        m_dialogs.reportError(
            this, tr("Open"),
            tr("Tessary could not open the file\n%1\n\n%2").arg(path, tr("It does not exist.")));
        m_fileMenu->removeRecent(path);
        return;
    }
    if (!askSaveChanges())
        return;
    readFile(path, fileKindOfName(path.toStdString()));
}

void Form1::openFileAt(const QString& path, int position)
{
    if (!m_document.fileName().isEmpty() &&
        QFileInfo(path).canonicalFilePath() ==
            QFileInfo(m_document.fileName()).canonicalFilePath()) {
        QTextCursor caret(m_document.shownText());
        caret.setPosition(std::clamp(position, 0, m_document.shownText()->characterCount() - 1));
        m_text->setTextCursor(caret);
        m_text->centerCursor();
        return;
    }
    m_caretAfterOpen = position;
    openFile(path);
    // Asked and declined, failed, or read already.
    if (!m_document.isLoading())
        m_caretAfterOpen.reset();
}

bool Form1::readFile(const QString& path, std::optional<FileKind> kind)
{
    const QString reason = m_document.open(path, kind);
    if (reason.isEmpty())
        return true;
    m_addMenu->updateCommands();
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
    m_wrapHeldBeforeOpen = m_text->isWrapHeld();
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
    if (const std::size_t longest = m_document.longestLine(); longest > TextArea::kLongestWrapped)
        reportWrapHeld(longest);
    QTextCursor caret(m_document.shownText());
    if (m_caretAfterOpen) {
        caret.setPosition(
            std::clamp(*m_caretAfterOpen, 0, m_document.shownText()->characterCount() - 1));
        m_caretAfterOpen.reset();
    }
    m_text->setTextCursor(caret);
    if (!caret.atStart())
        m_text->centerCursor();
    m_lastFile = m_document.fileName();
    m_lastLineEnd = m_document.lineEnd();
    setWindowTitle(titleOf(m_document.fileName()));
    m_fileMenu->addRecent(m_document.fileName());
}

void Form1::reportWrapHeld(std::size_t longestLine)
{
    statusBar()->showMessage(
        tr("Word wrap is off for this document: it has a line of %1 characters.").arg(longestLine));
}

bool Form1::save()
{
    if (m_document.fileName().isEmpty())
        return saveAs();
    return writeDocument(m_document.fileName());
}

bool Form1::saveAs()
{
    QString title, filter;
    if (const auto kind = m_document.kind()) {
        const FileKindCaptions& info = fileKindCaptions(*kind);
        title = QString::fromUtf8(info.saveTitle);
        filter = qtFilter(info);
    }
    const QString initial =
        m_document.fileName().isEmpty() ? untitledPath() : m_document.fileName();
    const QString chosen = m_dialogs.saveFileName(this, title, filter, initial);
    if (chosen.isEmpty())
        return false;
    // The file's ending is fixed up only once there is a file to write: a
    // cancelled Save As leaves the document as it was.
    m_document.fixUpFileEnding();
    // A name typed without extension gets the kind's, in the style of the
    // folder's names.
    const NameCase style = folderNameCase(QFileInfo(chosen).absolutePath());
    return writeDocument(QString::fromStdString(
        withDefaultExtension(chosen.toStdString(), m_document.kind(), style)));
}

bool Form1::writeDocument(const QString& path)
{
    if (!m_diskWatch->mayWrite(path))
        return false;
    const QString reason = m_document.write(path);
    if (!reason.isEmpty()) {
        m_dialogs.reportError(this, tr("Save"),
                              tr("Tessary could not save the file\n%1\n\n%2").arg(path, reason));
        return false;
    }
    m_diskWatch->known(path);
    m_lastFile = m_document.fileName();
    m_lastLineEnd = m_document.lineEnd();
    setWindowTitle(titleOf(m_document.fileName()));
    m_fileMenu->addRecent(m_document.fileName());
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
    programSettings().setValue(settingsKey::kWindowGeometry, saveGeometry());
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
