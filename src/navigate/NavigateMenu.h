#pragma once

#include <QObject>

class QMainWindow;
class QMenuBar;

namespace tessary {

class Document;
class GoToRecord;
class Navigator;
class ReferencesDock;
class TextArea;
class WorldBrowser;
class WorldModel;

// The Go menu: Go to Definition (F12), Find References (Shift+F12) with the
// dock that lists the references under the text, Go to Record (Ctrl+T), and
// the world browser beside the text.
class NavigateMenu : public QObject {
    Q_OBJECT
public:
    NavigateMenu(QMenuBar* bar, QMainWindow& window, Document& document, TextArea& text,
                 WorldModel& model);

    Navigator& navigator() const { return *m_navigator; }
    ReferencesDock* referencesDock() const { return m_references; }
    WorldBrowser* worldBrowser() const { return m_browser; }

    void findReferences();

private:
    QMainWindow& m_window;
    TextArea& m_text;
    Navigator* m_navigator = nullptr;
    ReferencesDock* m_references = nullptr;
    GoToRecord* m_goToRecord = nullptr;
    WorldBrowser* m_browser = nullptr;
};

} // namespace tessary
