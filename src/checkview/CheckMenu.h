#pragma once

#include "world/Server.h"

#include <QObject>

class QActionGroup;
class QMainWindow;
class QMenuBar;

namespace tessary {

class CheckDock;
class CurrentDocument;
class PlatformDialogs;

// The Check menu (Check, Check World..., the server checked for, kept between
// runs) and the dock under the text that lists what a check finds.
class CheckMenu : public QObject {
    Q_OBJECT
public:
    CheckMenu(QMenuBar* bar, QMainWindow& window, CurrentDocument& current,
              PlatformDialogs& dialogs);

    CheckDock* dock() const { return m_dock; }
    // The server chosen to check for.
    world::Server server() const;

private:
    CheckDock* m_dock = nullptr;
    QActionGroup* m_servers = nullptr; // each entry's data is the server's name
};

} // namespace tessary
