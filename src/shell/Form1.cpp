#include "shell/Form1.h"

#include "common/PlatformDialogs.h"
#include "common/TextBytes.h"
#include "common/Twips.h"
#include "document/DocumentRules.h"
#include "mobiles/AddMobE.h"
#include "mobiles/AddMobS.h"
#include "objects/AddObject.h"
#include "rooms/AddExtraDesc.h"
#include "rooms/FormAddRoom.h"
#include "rooms/NewZone.h"
#include "shell/About.h"
#include "shell/TextArea.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace tessary {

namespace {

QString qtFilter(const FileKindInfo& info)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(info.filterName),
                                         QString::fromUtf8(info.filterPattern));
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
    m_text = new TextArea(client);
    m_text->setObjectName("Text1");
    m_text->setDocument(m_document.text());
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

    connect(&m_document, &Document::loadStarted, this, &Form1::loadStarted);
    connect(&m_document, &Document::loadProgress, m_progress, &QProgressBar::setValue);
    connect(&m_document, &Document::loadFinished, this, &Form1::loadFinished);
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
    m_document.insert(m_text->textCursor().selectionStart(), record);
    // The caret goes to the start of the document, so a second record added
    // without clicking into the text goes in front of the first.
    m_text->setTextCursor(QTextCursor(m_document.text()));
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
    const QString path = QString::fromStdString(withDefaultExtension(chosen.toStdString(), kind));
    const QString reason = m_document.open(path, kind);
    if (!reason.isEmpty()) {
        showAddEntries(m_document.kind());
        // A file that cannot be read is reported, naming the file and the
        // system's reason; the document, its name and kind stay as they were.
        m_dialogs.reportError(this, tr("Open"),
                              tr("Tessary could not open the file\n%1\n\n%2").arg(path, reason));
    }
}

void Form1::loadStarted(int steps)
{
    // Until the whole text is in, the text area and the menus take no input.
    m_text->setReadOnly(true);
    menuBar()->setEnabled(false);
    if (steps > 1) {
        m_progress->setRange(0, steps);
        m_progress->setValue(0);
        m_progress->show();
        statusBar()->showMessage(tr("Opening %1...").arg(m_document.fileName()));
    }
}

void Form1::loadFinished()
{
    m_text->setReadOnly(false);
    m_text->setTextCursor(QTextCursor(m_document.text()));
    menuBar()->setEnabled(true);
    m_progress->hide();
    statusBar()->clearMessage();
    setWindowTitle(titleOf(m_document.fileName()));
    enableDocumentCommands();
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
    return true;
}

void Form1::exit()
{
    close();
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (!m_document.isLoading() && !askSaveChanges()) {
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
