/*
 * Builds the File menu and passes its commands on as signals, while the two line end choices are
 * carried out here. The state of Save, Save As and the line end check follows the current document
 * through a callback that runs updateCommands() and showLineEnd(). That callback needs the actions
 * to exist, so it is registered last in the constructor. The recent files live in m_recent, and
 * their submenu is rebuilt whole after each change. The line end for new files is kept in the
 * program settings, not in a member.
 */
#include "shell/FileMenu.h"

#include "document/Document.h"
#include "shell/FileKindCaptions.h"
#include "shell/StandardKeys.h"
#include "view/CurrentDocument.h"
#include "widgets/Settings.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace tessary {

FileMenu::FileMenu(QMenuBar* bar, CurrentDocument& current, QWidget* window)
    : QObject(window), m_current(current)
{
    QMenu* file = bar->addMenu(tr("&File"));
    file->menuAction()->setObjectName("mnuFile");
    QMenu* newMenu = file->addMenu(tr("&New"));
    newMenu->menuAction()->setObjectName("mnuNew");
    // Each lambda holds its own copy of the kind, because it runs long after the loop has ended.
    // The captions bring their own "&" for the access key.
    for (const FileKindCaptions& info : fileKindCaptions()) {
        QAction* a = newMenu->addAction(QString::fromUtf8(info.newCaption));
        a->setObjectName(QString::fromUtf8(info.newName));
        connect(a, &QAction::triggered, this, [this, kind = info.kind] { emit newChosen(kind); });
    }
    QMenu* openMenu = file->addMenu(tr("&Open"));
    openMenu->menuAction()->setObjectName("mnuOpen");
    for (const FileKindCaptions& info : fileKindCaptions()) {
        QAction* a = openMenu->addAction(QString::fromUtf8(info.openCaption));
        a->setObjectName(QString::fromUtf8(info.openName));
        connect(a, &QAction::triggered, this, [this, kind = info.kind] { emit openChosen(kind); });
    }
    // The action is joined straight to this class's signal, with no slot between them.
    QAction* inNewTab =
        file->addAction(tr("Open in New &Tab..."), this, &FileMenu::openInNewTabChosen);
    inNewTab->setObjectName("mnuOpenInNewTab");
    inNewTab->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    file->addAction(tr("Open &Zone..."), this, &FileMenu::openZoneChosen)
        ->setObjectName("mnuOpenZoneFiles");
    m_recentMenu = file->addMenu(tr("&Recent Files"));
    m_recentMenu->menuAction()->setObjectName("mnuRecent");
    // Needs m_recentMenu, and shows what m_recent already holds before any file is opened.
    showRecentFiles();
    // Save and Save As are kept as members for updateCommands() to switch. Save All stays enabled
    // even with nothing changed.
    m_save = file->addAction(tr("&Save"), this, &FileMenu::saveChosen);
    m_save->setObjectName("mnuSave");
    m_save->setShortcuts(standardKeys(QKeySequence::Save, "Ctrl+S"));
    m_saveAs = file->addAction(tr("Save &As..."), this, &FileMenu::saveAsChosen);
    m_saveAs->setObjectName("mnuSaveAs");
    m_saveAs->setShortcuts(standardKeys(QKeySequence::SaveAs, "Ctrl+Shift+S"));
    // Every tab's changed document.
    QAction* saveAll = file->addAction(tr("Save A&ll"), this, &FileMenu::saveAllChosen);
    saveAll->setObjectName("mnuSaveAll");
    saveAll->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    // Fills m_lineEndActions, which showLineEnd() reads from the callback below.
    createLineEndsMenu(file);
    QAction* closeTab = file->addAction(tr("&Close Tab"), this, &FileMenu::closeTabChosen);
    closeTab->setObjectName("mnuCloseTab");
    closeTab->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    file->addSeparator()->setObjectName("mnuFileSep");
    QAction* exitAction = file->addAction(tr("E&xit"), this, &FileMenu::exitChosen);
    exitAction->setObjectName("mnuExit");
    exitAction->setShortcuts(standardKeys(QKeySequence::Quit, "Ctrl+Q"));

    m_current.follow(this, [this](QObject* context) {
        Document& document = m_current.document();
        connect(&document, &Document::lineEndChanged, context,
                [this](LineEnd lineEnd) { showLineEnd(lineEnd); });
        connect(&document, &Document::reset, context, [this] { updateCommands(); });
        connect(&document, &Document::kindChanged, context, [this] { updateCommands(); });
        // The signals tell only of later changes, so the present state is shown here.
        showLineEnd(document.lineEnd());
        updateCommands();
    });
}

void FileMenu::createLineEndsMenu(QMenu* file)
{
    m_lineEndsMenu = file->addMenu(tr("Line &Ends"));
    m_lineEndsMenu->menuAction()->setObjectName("mnuLineEnds");
    // An action group is exclusive by default: checking one line end unchecks the other.
    m_lineEnds = new QActionGroup(this);
    const std::pair<LineEnd, const char*> entries[] = {{LineEnd::CrLf, "mnuLineEndsCrLf"},
                                                       {LineEnd::Lf, "mnuLineEndsLf"}};
    for (const auto& [lineEnd, name] : entries) {
        QAction* a = m_lineEndsMenu->addAction(lineEnd == LineEnd::Lf ? tr("LF (Unix)")
                                                                      : tr("CR LF (Windows)"));
        a->setObjectName(name);
        a->setCheckable(true);
        m_lineEnds->addAction(a);
        m_lineEndActions[lineEnd] = a;
        // The init capture copies the value, as a structured binding cannot be captured by name
        // before C++20.
        connect(a, &QAction::triggered, this, [this, lineEnd = lineEnd] {
            m_current.document().convertLineEnds(lineEnd);
            // A choice of the current one changes nothing; the check stays.
            showLineEnd(m_current.document().lineEnd());
        });
    }

    // The line end a new document takes when the last one came from no
    // world folder (after one from a world folder: that folder's).
    m_lineEndsMenu->addSeparator();
    QMenu* forNew = m_lineEndsMenu->addMenu(tr("For New Files"));
    forNew->menuAction()->setObjectName("mnuNewFileLineEnds");
    // A group of its own, so that a choice here leaves the check of the document's line end alone.
    auto* newGroup = new QActionGroup(this);
    const std::pair<LineEnd, const char*> newEntries[] = {{LineEnd::CrLf, "mnuNewFileLineEndsCrLf"},
                                                          {LineEnd::Lf, "mnuNewFileLineEndsLf"}};
    for (const auto& [lineEnd, name] : newEntries) {
        QAction* a =
            forNew->addAction(lineEnd == LineEnd::Lf ? tr("LF (Unix)") : tr("CR LF (Windows)"));
        a->setObjectName(name);
        a->setCheckable(true);
        // The setting is read for the check only while the menu is built. Afterwards the group
        // moves the check, and the handler below stores the same choice.
        a->setChecked(newFileLineEnd() == lineEnd);
        newGroup->addAction(a);
        connect(a, &QAction::triggered, this, [lineEnd = lineEnd] {
            programSettings().setValue(settingsKey::kNewFileLineEnd,
                                       lineEnd == LineEnd::Lf ? "LF" : "CRLF");
        });
    }
}

// Anything but exactly "LF" counts as CR LF, so a setting never written gives CR LF too.
LineEnd FileMenu::newFileLineEnd()
{
    return programSettings().value(settingsKey::kNewFileLineEnd).toString() == "LF" ? LineEnd::Lf
                                                                                    : LineEnd::CrLf;
}

// setChecked() does not emit triggered, so showing a line end never converts the document. at()
// throws for a value without an action: a new LineEnd needs an entry in createLineEndsMenu().
void FileMenu::showLineEnd(LineEnd lineEnd)
{
    m_lineEndActions.at(lineEnd)->setChecked(true);
}

// Either condition is enough: a new document has a kind but no file name yet, and a file opened
// without a known kind has only its name.
void FileMenu::updateCommands()
{
    // There is a document to write once a New or an Open has made one.
    const bool started = m_current.document().kind() || !m_current.document().fileName().isEmpty();
    m_save->setEnabled(started);
    m_saveAs->setEnabled(started);
}

void FileMenu::addRecent(const QString& path)
{
    m_recent.add(path);
    showRecentFiles();
}

void FileMenu::removeRecent(const QString& path)
{
    m_recent.remove(path);
    showRecentFiles();
}

void FileMenu::showRecentFiles()
{
    // clear() deletes the menu's old actions along with their connections. All are made again
    // because one added or removed path can shift the numbers of the others.
    m_recentMenu->clear();
    const QStringList& paths = m_recent.paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QString caption = paths[i];
        // A single "&" would be taken as an access key mark: "a&b.wld" as the first entry becomes
        // "&1 a&&b.wld" and is shown as "1 a&b.wld". The caption is filled in after the number, so
        // a "%1" within a path stays as it is.
        caption.replace('&', QStringLiteral("&&"));
        QAction* a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        a->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        // Emits the path as stored, not the caption with its doubled "&". It is a copy, since
        // `paths` refers to a list that later changes.
        connect(a, &QAction::triggered, this, [this, path = paths[i]] { emit recentChosen(path); });
    }
    m_recentMenu->setEnabled(!paths.isEmpty());
}

} // namespace tessary
