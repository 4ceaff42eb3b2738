#pragma once

#include <QObject>

class QMainWindow;
class QMenuBar;

namespace tessary {

class CurrentDocument;
class GoToRecord;
class Navigator;
class ReferencesDock;
class WorldBrowser;

// The Go menu: Go to Definition (F12), Find References (Shift+F12) with the
// dock that lists the references under the text, Go to Record (Ctrl+T), and
// the world browser beside the text.
class NavigateMenu : public QObject {
    Q_OBJECT
public:
    NavigateMenu(QMenuBar* bar, QMainWindow& window, CurrentDocument& current);

    Navigator& navigator() const { return *m_navigator; }
    ReferencesDock* referencesDock() const { return m_references; }
    WorldBrowser* worldBrowser() const { return m_browser; }

    void findReferences();

private:
    QMainWindow& m_window;
    CurrentDocument& m_current;
    Navigator* m_navigator = nullptr;
    ReferencesDock* m_references = nullptr;
    GoToRecord* m_goToRecord = nullptr;
    WorldBrowser* m_browser = nullptr;
};

} // namespace tessary
