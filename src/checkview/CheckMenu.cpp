/*
 * Builds the Check menu and the hidden dock that its two check commands drive. The ticked server
 * entry is the one record of the chosen server while the program runs: both checks and the world
 * model get it through server(). Picking an entry saves its name and passes the server to the
 * current model, and following the current document does the same for each one that comes to the
 * front.
 */
#include "checkview/CheckMenu.h"

#include "checkview/CheckDock.h"
#include "view/CurrentDocument.h"
#include "widgets/Settings.h"
#include "world/Dialect.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace tessary {

CheckMenu::CheckMenu(QMenuBar* bar, QMainWindow& window, CurrentDocument& current,
                     PlatformDialogs& dialogs)
    : QObject(&window)
{
    QMenu* menu = bar->addMenu(tr("&Check"));
    menu->menuAction()->setObjectName("mnuCheck");
    // The dock does not exist yet at this point; the lambda captures this and reads m_dock only
    // when the entry is triggered.
    QAction* check =
        menu->addAction(tr("&Check"), this, [this] { m_dock->checkDocument(server()); });
    check->setObjectName("mnuCheckDocument");
    check->setShortcut(Qt::Key_F7);
    menu->addAction(tr("Check &World..."), this, [this] { m_dock->checkWorld(server()); })
        ->setObjectName("mnuCheckWorld");
    menu->addSeparator()->setObjectName("mnuCheckSep");

    const QString chosen = programSettings().value(settingsKey::kServer).toString();
    m_servers = new QActionGroup(this);
    // One entry for each server described: "For the &3.0 Server", named
    // mnuCheckServer30 after the name without its dots.
    for (const world::Dialect* dialect : world::dialects()) {
        const QString serverName =
            QString::fromUtf8(dialect->name.data(), static_cast<qsizetype>(dialect->name.size()));
        QAction* a = menu->addAction(
            tr("For the %1 Server")
                .arg(QString::fromUtf8(dialect->menuName.data(),
                                       static_cast<qsizetype>(dialect->menuName.size()))));
        // Dots are removed from a copy, so the data and the setting keep the full name that
        // serverFromName reads.
        a->setObjectName(QStringLiteral("mnuCheckServer") + QString(serverName).remove('.'));
        a->setCheckable(true);
        a->setData(serverName);
        a->setChecked(serverName == chosen);
        m_servers->addAction(a);
        // Qt emits triggered for a user's choice but not for setChecked, so restoring the saved
        // entry writes no setting. The tick has already moved by then, so server() gives the new
        // choice.
        connect(a, &QAction::triggered, this, [this, serverName, &current] {
            programSettings().setValue(settingsKey::kServer, serverName);
            current.model().setServer(this->server());
        });
    }
    // With no saved name, or one that matches no entry, the first is ticked. server() uses
    // checkedAction() without a null test, so one entry must be ticked from here on.
    if (!m_servers->checkedAction())
        m_servers->actions().first()->setChecked(true);

    // The world model reads the world as the checks' server loads it: that of
    // each document as it comes to the front.
    current.follow(this, [this, &current](QObject*) { current.model().setServer(server()); });
    m_dock = new CheckDock(current, dialogs, &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    m_dock->hide();
}

world::Server CheckMenu::server() const
{
    const QString name = m_servers->checkedAction()->data().toString();
    return world::serverFromName(name.toStdString()).value_or(world::kDefaultServer);
}

} // namespace tessary
