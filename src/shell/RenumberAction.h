#pragma once

#include <QObject>

class QWidget;

namespace tessary {

class Document;
class PlatformDialogs;
class TextArea;

// Edit > Renumber...: the record under the caret (in a zone file, its zone)
// takes a new number with every reference to it, in the document and in the
// other files of its world folder. The document changes as one undo step;
// the other files are rewritten on the disk, all or none, before it.
class RenumberAction : public QObject {
    Q_OBJECT
public:
    RenumberAction(Document& document, TextArea& text, PlatformDialogs& dialogs, QWidget* window);

    void run();

private:
    Document& m_document;
    TextArea& m_text;
    PlatformDialogs& m_dialogs;
    QWidget* m_window;
};

} // namespace tessary
