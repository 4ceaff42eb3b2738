#pragma once

#include <QObject>

class QWidget;

namespace tessary {

class CurrentDocument;
class PlatformDialogs;

// Edit > Renumber...: the record under the caret (in a zone file, its zone)
// of the current document takes a new number with every reference to it, in the document and in the
// other files of its world folder. The document changes as one undo step;
// the other files are rewritten on the disk, all or none, before it.
class RenumberAction : public QObject {
    Q_OBJECT
public:
    RenumberAction(CurrentDocument& current, PlatformDialogs& dialogs, QWidget* window);

    void run();

private:
    CurrentDocument& m_current;
    PlatformDialogs& m_dialogs;
    QWidget* m_window;
};

} // namespace tessary
