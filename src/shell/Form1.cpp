#include "shell/Form1.h"

#include "common/PlatformDialogs.h"
#include "common/TextBytes.h"
#include "common/Twips.h"
#include "objects/AddObject.h"
#include "rooms/AddExtraDesc.h"
#include "rooms/FormAddRoom.h"
#include "rooms/NewZone.h"
#include "shell/About.h"
#include "document/DocumentRules.h"
#include "shell/TextArea.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QProgressBar>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace tessary {

namespace {

// The bytes of an opened file go into the text area in steps of about this
// many, one step per turn of the event loop, so the window stays live (128 KB
// of short world-file lines cost the text area some 15 to 30 ms).
constexpr qsizetype kLoadStep = 128 * 1024;

const QString kProgramTitle = QStringLiteral("Tessary");

QString qtFilter(const FileKindInfo& info)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(info.filterName),
                                         QString::fromUtf8(info.filterPattern));
}

QString fileTitle(const QString& path)
{
    return QStringLiteral("Tessary: (%1)").arg(path);
}

} // namespace

Form1::Form1(PlatformDialogs& dialogs, QWidget* parent) : QMainWindow(parent), m_dialogs(dialogs)
{
    setObjectName("Form1");
    setWindowTitle(kProgramTitle);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(twips(105), twips(105), twips(105), twips(105));
    m_text = new TextArea(client);
    m_text->setObjectName("Text1");
    layout->addWidget(m_text);
    setCentralWidget(client);

    m_progress = new QProgressBar(this);
    m_progress->setMaximumWidth(200);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);

    createMenus();

    resize(twips(7455),
           twips(3855) + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    setMinimumSize(twips(4000), twips(1245));

    connect(m_text->document(), &QTextDocument::contentsChange, this, &Form1::setChangedFromEdit);
    connect(m_text, &TextArea::charactersReplaced, this, [this](int count) {
        statusBar()->showMessage(
            count == 1
                ? tr("1 character has no single byte in a world file and was replaced by \"?\".")
                : tr("%1 characters have no single byte in a world file and were replaced by "
                     "\"?\".")
                      .arg(count),
            10000);
    });
}

Form1::~Form1() = default;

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
    m_saveAction = file->addAction(tr("&Save"), this, &Form1::save);
    m_saveAction->setObjectName("mnuSave");
    m_saveAsAction = file->addAction(tr("Save &As..."), this, &Form1::saveAs);
    m_saveAsAction->setObjectName("mnuSaveAs");
    file->addSeparator()->setObjectName("mnuFileSep");
    file->addAction(tr("E&xit"), this, &Form1::exit)->setObjectName("mnuExit");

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

    QAction* about = menuBar()->addAction(tr("A&bout..."), this, &Form1::showAbout);
    about->setObjectName("mnuAbout");

    m_addMenu->menuAction()->setEnabled(false);
    m_saveAction->setEnabled(false);
    m_saveAsAction->setEnabled(false);
}

void Form1::showAddEntries(FileKind kind)
{
    const auto& shown = fileKindInfo(kind).addEntries;
    for (auto& [entry, action] : m_addActions)
        action->setVisible(std::find(shown.begin(), shown.end(), entry) != shown.end());
}

void Form1::enableDocumentCommands()
{
    m_addMenu->menuAction()->setEnabled(true);
    m_saveAction->setEnabled(true);
    m_saveAsAction->setEnabled(true);
}

void Form1::setChangedFromEdit(int /*position*/, int removed, int added)
{
    if (m_trackChanges && (removed > 0 || added > 0))
        m_changed = true;
}

std::string Form1::documentBytes() const
{
    return toBytes(m_text->document()->toRawText());
}

void Form1::setWholeText(std::string_view bytes)
{
    // The program's own replacement: a change unless an empty document stays empty.
    const bool change = !(bytes.empty() && m_text->document()->isEmpty());
    m_trackChanges = false;
    m_text->setPlainText(fromBytes(bytes));
    m_trackChanges = true;
    if (change)
        m_changed = true;
}

void Form1::insertRecord(std::string_view record)
{
    const int position = m_text->textCursor().selectionStart();
    QTextCursor cursor(m_text->document());
    cursor.setPosition(position);
    cursor.insertText(fromBytes(record));
    // The caret goes to the start of the document, so a second record added
    // without clicking into the text goes in front of the first.
    QTextCursor caret(m_text->document());
    m_text->setTextCursor(caret);
}

void Form1::replaceDocument(std::string_view bytes)
{
    setWholeText(bytes);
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
    if (!m_changed)
        return true;
    switch (m_dialogs.askYesNoCancel(this, tr("File Changed"),
                                     tr("The file has been changed.  Save before continuing?"))) {
    case PlatformDialogs::Answer::Yes:
        // A save that wrote nothing (its dialog cancelled, or the write
        // failed) stops the waiting command: going on would lose the changes.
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
    if (kind != FileKind::Zone) {
        setWholeText({});
        setWindowTitle(QString::fromUtf8(info.untitledTitle));
    }
    m_fileName.clear();
    m_fileKind = kind;
    if (!info.newDocument.empty()) {
        setWholeText(info.newDocument);
        if (info.caretAtEndOfNew)
            moveCaretToEnd();
    }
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
    const std::optional<FileKind> previousKind = m_fileKind;
    auto restoreKind = [this, previousKind] {
        m_fileKind = previousKind;
        if (previousKind)
            showAddEntries(*previousKind);
        else
            for (auto& [entry, action] : m_addActions)
                action->setVisible(true);
    };
    showAddEntries(kind);
    m_fileKind = kind;

    const FileKindInfo& info = fileKindInfo(kind);
    const QString chosen =
        m_dialogs.openFileName(this, QString::fromUtf8(info.openTitle), qtFilter(info), m_fileName);
    if (chosen.isEmpty()) {
        restoreKind();
        return;
    }
    const QString path = QString::fromStdString(withDefaultExtension(chosen.toStdString(), kind));
    QFile file(path);
    QString reason;
    if (QFileInfo(path).isDir())
        reason = tr("It is a folder.");
    else if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    QByteArray bytes;
    if (reason.isEmpty()) {
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            reason = file.errorString();
    }
    if (!reason.isEmpty()) {
        restoreKind();
        m_dialogs.reportError(this, tr("Open"),
                              tr("Tessary could not open the file\n%1\n\n%2").arg(path, reason));
        return;
    }
    startLoading(bytes, path);
}

void Form1::startLoading(const QByteArray& bytes, const QString& path)
{
    m_pendingBytes = bytes;
    m_pendingDone = 0;
    m_pendingPath = path;
    m_loading = true;

    QTextDocument* doc = m_text->document();
    m_trackChanges = false;
    doc->setUndoRedoEnabled(false);
    m_text->clear();
    m_text->setReadOnly(true);
    menuBar()->setEnabled(false);

    if (m_pendingBytes.size() <= kLoadStep) {
        loadStep();
        return;
    }
    m_progress->setRange(0, static_cast<int>(m_pendingBytes.size() / kLoadStep + 1));
    m_progress->setValue(0);
    m_progress->show();
    statusBar()->showMessage(tr("Opening %1...").arg(path));
    QTimer::singleShot(0, this, &Form1::loadStep);
}

void Form1::loadStep()
{
    qsizetype n = std::min(kLoadStep, m_pendingBytes.size() - m_pendingDone);
    // A CR LF is one paragraph break: never split it between two steps.
    const qsizetype end = m_pendingDone + n;
    if (end < m_pendingBytes.size() && m_pendingBytes.at(end - 1) == '\r' &&
        m_pendingBytes.at(end) == '\n')
        ++n;
    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(fromBytes(
        std::string_view(m_pendingBytes.constData() + m_pendingDone, static_cast<std::size_t>(n))));
    m_pendingDone += n;
    if (m_pendingDone < m_pendingBytes.size()) {
        m_progress->setValue(static_cast<int>(m_pendingDone / kLoadStep));
        QTimer::singleShot(0, this, &Form1::loadStep);
        return;
    }
    finishLoading();
}

void Form1::finishLoading()
{
    m_pendingBytes = QByteArray();
    m_text->document()->setUndoRedoEnabled(true);
    m_text->setReadOnly(false);
    m_text->setTextCursor(QTextCursor(m_text->document()));
    m_trackChanges = true;
    menuBar()->setEnabled(true);
    m_progress->hide();
    statusBar()->clearMessage();

    m_fileName = m_pendingPath;
    setWindowTitle(fileTitle(m_fileName));
    enableDocumentCommands();
    m_changed = false;
    m_loading = false;
    emit loadFinished();
}

bool Form1::save()
{
    if (m_fileName.isEmpty())
        return saveAs();
    return writeDocument(m_fileName);
}

bool Form1::saveAs()
{
    // The file ends with its kind's terminator on a line of its own.
    QTextDocument* doc = m_text->document();
    QTextCursor tail(doc);
    tail.movePosition(QTextCursor::End);
    tail.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                      static_cast<int>(std::min<qsizetype>(kFileEndingTail, tail.position())));
    std::string tailBytes = toBytes(tail.selectedText());
    if (tailBytes.size() > kFileEndingTail)
        tailBytes.erase(0, tailBytes.size() - kFileEndingTail);
    const std::string append = fileEndingAppend(tailBytes, m_fileKind);
    if (!append.empty()) {
        QTextCursor end(doc);
        end.movePosition(QTextCursor::End);
        end.insertText(fromBytes(append));
    }

    QString title, filter;
    if (m_fileKind) {
        const FileKindInfo& info = fileKindInfo(*m_fileKind);
        title = QString::fromUtf8(info.saveTitle);
        filter = qtFilter(info);
    }
    const QString chosen = m_dialogs.saveFileName(this, title, filter, m_fileName);
    if (chosen.isEmpty())
        return false;
    const QString path =
        QString::fromStdString(withDefaultExtension(chosen.toStdString(), m_fileKind));
    if (!writeDocument(path))
        return false;
    return true;
}

bool Form1::writeDocument(const QString& path)
{
    const std::string bytes = documentBytes();
    QString reason;
    const QFileInfo target(path);
    // Replacing the file through a temporary one would get round its
    // read-only setting; a read-only file stays as it is.
    if (target.exists() && !target.isWritable()) {
        reason = tr("The file is read-only.");
    } else {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()) ||
            !file.commit()) {
            reason = file.errorString();
            file.cancelWriting();
        }
    }
    if (!reason.isEmpty()) {
        m_dialogs.reportError(this, tr("Save"),
                              tr("Tessary could not save the file\n%1\n\n%2").arg(path, reason));
        return false;
    }
    m_fileName = path;
    setWindowTitle(fileTitle(m_fileName));
    m_changed = false;
    return true;
}

void Form1::exit()
{
    close();
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (!m_loading && !askSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    emit programEnding();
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
}

void Form1::addEnhancedMobile()
{
}

void Form1::addObject()
{
    if (!m_addObject)
        m_addObject = new AddObject(*this, m_pickWindows, this);
    m_addObject->showModal();
}

void Form1::addZoneCommand()
{
}

void Form1::addShop()
{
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
