#include "shell/AddMenu.h"

#include "document/Document.h"
#include "mobiles/AddMobE.h"
#include "mobiles/AddMobS.h"
#include "objects/AddObject.h"
#include "rooms/AddExtraDesc.h"
#include "rooms/AddZoneCmd.h"
#include "rooms/FormAddRoom.h"
#include "shops/AddShop.h"
#include "view/CurrentDocument.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace tessary {

AddMenu::AddMenu(QMenuBar* bar, CurrentDocument& current, DocumentHost& host,
                 SharedWindows& windows, PlatformDialogs& dialogs, QWidget* window)
    : QObject(window), m_current(current)
{
    // The host, the shared windows and the platform dialogs live as long as
    // the window the record dialogs belong to.
    DocumentHost* h = &host;
    SharedWindows* w = &windows;
    PlatformDialogs* d = &dialogs;
    m_menu = bar->addMenu(tr("&Add"));
    m_menu->menuAction()->setObjectName("mnuAdd");
    m_menu->setToolTipsVisible(true); // why an entry is disabled
    m_entries[AddEntry::Room] = addDialog(m_menu, "mnuAddRoom", tr("&Room..."),
                                          [h, window] { return new FormAddRoom(*h, window); });
    QMenu* mobiles = m_menu->addMenu(tr("&Mobile"));
    mobiles->menuAction()->setObjectName("mnuAddMob");
    m_entries[AddEntry::Mobile] = mobiles->menuAction();
    addDialog(mobiles, "mnuAddSMob", tr("Type &S..."),
              [h, w, d, window] { return new AddMobS(*h, *w, *d, window); });
    addDialog(mobiles, "mnuAddEMob", tr("Type &E..."),
              [h, w, d, window] { return new AddMobE(*h, *w, *d, window); });
    m_entries[AddEntry::Object] =
        addDialog(m_menu, "mnuAddObject", tr("&Object..."),
                  [h, w, window] { return new AddObject(*h, *w, window); });
    m_entries[AddEntry::ZoneCommand] =
        addDialog(m_menu, "mnuAddZoneCmd", tr("&Zone Command..."),
                  [h, w, d, window] { return new AddZoneCmd(*h, *w, *d, window); });
    m_entries[AddEntry::Shop] = addDialog(m_menu, "mnuAddShop", tr("&Shop..."), [h, w, d, window] {
        return new AddShop(*h, *w, *d, window);
    });
    QAction* separator = m_menu->addSeparator();
    separator->setObjectName("mnuAddSep");
    m_entries[AddEntry::Separator] = separator;
    m_entries[AddEntry::ExtraDesc] =
        addDialog(m_menu, "mnuAddExtraDesc", tr("&Extra Desc..."),
                  [h, window] { return new AddExtraDesc(*h, window); });
    m_current.follow(this, [this](QObject* context) {
        auto update = [this] { updateCommands(); };
        const Document* document = &m_current.document();
        connect(document, &Document::kindChanged, context, update);
        connect(document, &Document::reset, context, update);
        // An Open that fails or is cancelled leaves the document as it was.
        connect(document, &Document::loadFailed, context, update);
        connect(document, &Document::loadCancelled, context, update);
        updateCommands();
    });
}

QAction* AddMenu::addDialog(QMenu* menu, const char* name, const QString& caption,
                            std::function<ModalWindow*()> create)
{
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(name);
    connect(entry, &QAction::triggered, this, [this, key = QString::fromLatin1(name), create] {
        ModalWindow*& window = m_windows[key];
        if (!window)
            window = create();
        window->showModal();
    });
    return entry;
}

void AddMenu::updateCommands()
{
    // A file of no known kind is offered no record dialog, as before the
    // first New (when every entry shows, disabled).
    // The menu itself, not its entry in the bar: the bar's own enabling
    // after an Open (it takes no input while a file is read) keeps it so.
    m_menu->setEnabled(m_current.document().kind().has_value());
    showEntriesFor(m_current.document().kind());
}

void AddMenu::showEntriesFor(std::optional<FileKind> kind)
{
    for (auto& [entry, action] : m_entries) {
        bool shown = true;
        QString reason;
        if (kind) {
            const FileKindCaptions& captions = fileKindCaptions(*kind);
            shown = std::find(captions.addEntries.begin(), captions.addEntries.end(), entry) !=
                    captions.addEntries.end();
            for (const DisabledAddEntry& disabled : captions.disabledEntries)
                if (disabled.entry == entry)
                    reason = QString::fromUtf8(disabled.reason);
        }
        action->setVisible(shown);
        action->setEnabled(reason.isEmpty());
        action->setToolTip(reason);
    }
}

} // namespace tessary
