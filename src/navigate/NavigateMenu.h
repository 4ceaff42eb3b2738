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
class WorldModel;

// The Go menu: Go to Definition (F12), Find References (Shift+F12) with the
// dock that lists the references under the text, and Go to Record (Ctrl+T).
class NavigateMenu : public QObject {
    Q_OBJECT
public:
    NavigateMenu(QMenuBar* bar, QMainWindow& window, Document& document, TextArea& text,
                 WorldModel& model);

    Navigator& navigator() const { return *m_navigator; }
    ReferencesDock* referencesDock() const { return m_references; }

    void findReferences();

private:
    QMainWindow& m_window;
    TextArea& m_text;
    Navigator* m_navigator = nullptr;
    ReferencesDock* m_references = nullptr;
    GoToRecord* m_goToRecord = nullptr;
};

} // namespace tessary
