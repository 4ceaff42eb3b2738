#include "shell/AddMenu.h"

#include "mobiles/AddMobE.h"
#include "mobiles/AddMobS.h"
#include "objects/AddObject.h"
#include "rooms/AddExtraDesc.h"
#include "rooms/AddZoneCmd.h"
#include "rooms/FormAddRoom.h"
#include "shops/AddShop.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace tessary {

AddMenu::AddMenu(QMenuBar* bar, DocumentHost& host, SharedWindows& windows,
                 PlatformDialogs& dialogs, QWidget* window)
    : QObject(window)
{
    // The host, the shared windows and the platform dialogs live as long as
    // the window the record dialogs belong to.
    DocumentHost* h = &host;
    SharedWindows* w = &windows;
    PlatformDialogs* d = &dialogs;
    m_menu = bar->addMenu(tr("&Add"));
    m_menu->menuAction()->setObjectName("mnuAdd");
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
    setEnabled(false);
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

void AddMenu::showEntriesFor(std::optional<FileKind> kind)
{
    for (auto& [entry, action] : m_entries) {
        bool shown = true;
        if (kind) {
            const std::vector<AddEntry>& entries = fileKindCaptions(*kind).addEntries;
            shown = std::find(entries.begin(), entries.end(), entry) != entries.end();
        }
        action->setVisible(shown);
    }
}

void AddMenu::setEnabled(bool enabled)
{
    m_menu->menuAction()->setEnabled(enabled);
}

} // namespace tessary
