/*
 * Builds the Go menu together with the navigator, the references dock and the world browser, and
 * ties them to the main window. The actions go through one Navigator, which finds the places and
 * moves the caret. Its signals come back to switch Back and Forward on or off and to fill the
 * status bar. Find References asks the navigator for a list at the caret and hands it to the dock.
 */
#include "navigate/NavigateMenu.h"

#include "navigate/GoToRecord.h"
#include "navigate/Navigator.h"
#include "navigate/ReferencesDock.h"
#include "navigate/WorldBrowser.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace tessary {

// The window is the parent, so it deletes this object, and the navigator with it, when it goes.
NavigateMenu::NavigateMenu(QMenuBar* bar, QMainWindow& window, CurrentDocument& current)
    : QObject(&window), m_window(window), m_current(current)
{
    // Made first, because both docks are given a reference to it.
    m_navigator = new Navigator(current, this);
    m_references = new ReferencesDock(*m_navigator, &window);
    // Under the check's list, not beside it: each keeps its width.
    window.addDockWidget(Qt::BottomDockWidgetArea, m_references, Qt::Vertical);
    m_references->hide();
    m_browser = new WorldBrowser(*m_navigator, &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, m_browser);
    m_browser->hide();

    QMenu* menu = bar->addMenu(tr("&Go"));
    menu->menuAction()->setObjectName("mnuGo");
    QAction* definition = menu->addAction(tr("Go to &Definition"), m_navigator,
                                          [this] { m_navigator->goToDefinition(); });
    definition->setObjectName("mnuGoToDefinition");
    definition->setShortcut(Qt::Key_F12);
    QAction* references =
        menu->addAction(tr("Find &References"), this, &NavigateMenu::findReferences);
    references->setObjectName("mnuFindReferences");
    references->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));

    // The dialog is made at its first use and kept for later ones; ask() takes the records afresh,
    // so a kept dialog does not list an old world.
    QAction* record = menu->addAction(tr("Go to Re&cord..."), this, [this, &window] {
        if (!m_goToRecord)
            m_goToRecord = new GoToRecord(*m_navigator, &window);
        m_goToRecord->ask();
    });
    record->setObjectName("mnuGoToRecord");
    record->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));

    menu->addSeparator();
    // Back through the places F12, Ctrl+T, the references, the browser and
    // the map jumped from, and Forward again.
    QAction* back = menu->addAction(tr("Bac&k"), m_navigator, [this] { m_navigator->goBack(); });
    back->setObjectName("mnuGoBack");
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    QAction* forward =
        menu->addAction(tr("For&ward"), m_navigator, [this] { m_navigator->goForward(); });
    forward->setObjectName("mnuGoForward");
    forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    auto updateHistory = [this, back, forward] {
        back->setEnabled(m_navigator->history().canGoBack());
        forward->setEnabled(m_navigator->history().canGoForward());
    };
    connect(m_navigator, &Navigator::historyChanged, this, updateHistory);
    // The signal tells of later changes, so the first state is set by hand: both lists start
    // empty, and both actions disabled.
    updateHistory();

    menu->addSeparator();
    // This is the dock's own action, so its tick stays right when the dock is closed by other
    // means.
    QAction* browser = m_browser->toggleViewAction();
    browser->setText(tr("World &Browser"));
    browser->setObjectName("mnuWorldBrowser");
    menu->addAction(browser);

    connect(m_navigator, &Navigator::message, &window,
            [&window](const QString& said) { window.statusBar()->showMessage(said, 10000); });
}

void NavigateMenu::findReferences()
{
    const std::optional<ReferenceList> list =
        m_navigator->referencesAt(m_current.text().textCursor().position());
    if (!list) {
        m_window.statusBar()->showMessage(tr("The caret is in no record."), 10000);
        return;
    }
    m_references->show(*list);
    // Down and Enter now go through the list, not into the text.
    m_references->focusList();
    m_window.statusBar()->showMessage(list->summary, 10000);
}

} // namespace tessary
