#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tessary {

// The platform's own dialogs: file choosers, the changed-document question,
// the input prompt and error reports. The program uses Qt's; tests script the
// answers. Nothing else in the program opens such a dialog.
class PlatformDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~PlatformDialogs() = default;

    // A full path, or empty text when cancelled. `filter` is in Qt's form
    // ("World (*.WLD)"), empty for none.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& initialName) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& initialName) = 0;
    // A folder's full path, or empty text when cancelled.
    virtual QString folderName(QWidget* parent, const QString& title,
                               const QString& initialFolder) = 0;

    // A question with the question icon and Yes (the default), No and Cancel.
    virtual Answer askYesNoCancel(QWidget* parent, const QString& title, const QString& text) = 0;

    // A title, a prompt of one or more lines and an empty entry field; the
    // text entered on OK, empty text on Cancel.
    virtual QString inputPrompt(QWidget* parent, const QString& title, const QString& prompt) = 0;

    // Tells the builder that something could not be done.
    virtual void reportError(QWidget* parent, const QString& title, const QString& text) = 0;

    // Asks whether to add a record the server would stop at, with the
    // warning icon and "Add anyway" and "Go back" (the default, and Esc):
    // true for "Add anyway".
    virtual bool askAddAnyway(QWidget* parent, const QString& title, const QString& text) = 0;

    // Asks whether to delete something that `items` (one a line) refer to:
    // `text` above the items in a list that scrolls, in a dialog no taller
    // than the screen, with "Delete" and "Cancel" (the default, and Esc):
    // true for "Delete".
    virtual bool askDeleteListed(QWidget* parent, const QString& title, const QString& text,
                                 const QStringList& items) = 0;

    // Asks whether to save the files `items` (one a line) name before a
    // change that rewrites them on the disk: `text` above the items in a
    // list that scrolls, with "Save All" (the default) and "Cancel" (Esc):
    // true for "Save All".
    virtual bool askSaveListed(QWidget* parent, const QString& title, const QString& text,
                               const QStringList& items) = 0;
};

// Qt's file dialogs, message box and input dialog.
class QtPlatformDialogs final : public PlatformDialogs {
public:
    QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& initialName) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& initialName) override;
    QString folderName(QWidget* parent, const QString& title,
                       const QString& initialFolder) override;
    Answer askYesNoCancel(QWidget* parent, const QString& title, const QString& text) override;
    QString inputPrompt(QWidget* parent, const QString& title, const QString& prompt) override;
    void reportError(QWidget* parent, const QString& title, const QString& text) override;
    bool askAddAnyway(QWidget* parent, const QString& title, const QString& text) override;
    bool askDeleteListed(QWidget* parent, const QString& title, const QString& text,
                         const QStringList& items) override;
    bool askSaveListed(QWidget* parent, const QString& title, const QString& text,
                       const QStringList& items) override;
};

} // namespace tessary
