/*
 * Answers each request of PlatformDialogs by running a modal Qt dialog and returning once the user
 * has closed it. The simple requests go to static Qt functions, the add-anyway question builds its
 * own message box, and the two list questions share askListed(), differing in captions, object
 * names and default button. No state is kept between calls, and dismissing a question gives the
 * declining answer: empty text, Cancel or false.
 */
#include "widgets/PlatformDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tessary {

QString QtPlatformDialogs::openFileName(QWidget* parent, const QString& title,
                                        const QString& filter, const QString& initialName)
{
    // Qt takes the third argument as the starting folder; a file name at its end is preselected.
    return QFileDialog::getOpenFileName(parent, title, initialName, filter);
}

QString QtPlatformDialogs::saveFileName(QWidget* parent, const QString& title,
                                        const QString& filter, const QString& initialName)
{
    // By default Qt itself asks for confirmation when an existing file is chosen.
    return QFileDialog::getSaveFileName(parent, title, initialName, filter);
}

QString QtPlatformDialogs::folderName(QWidget* parent, const QString& title,
                                      const QString& initialFolder)
{
    return QFileDialog::getExistingDirectory(parent, title, initialFolder);
}

PlatformDialogs::Answer QtPlatformDialogs::askYesNoCancel(QWidget* parent, const QString& title,
                                                          const QString& text)
{
    const auto button = QMessageBox::question(
        parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes);
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Esc and the title bar close also count as Cancel here.
    default:
        return Answer::Cancel;
    }
}

QString QtPlatformDialogs::inputPrompt(QWidget* parent, const QString& title, const QString& prompt)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, {}, &ok);
    // OK on an empty field gives empty text as well, so isEmpty() does not tell it from Cancel.
    return ok ? text : QString();
}

void QtPlatformDialogs::reportError(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

bool QtPlatformDialogs::askAddAnyway(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QPushButton* add = box.addButton(QObject::tr("Add anyway"), QMessageBox::AcceptRole);
    QPushButton* back = box.addButton(QObject::tr("Go back"), QMessageBox::RejectRole);
    box.setDefaultButton(back);
    box.setEscapeButton(back);
    box.exec();
    // With custom buttons the result of exec() is not a standard button, so the clicked pointer is
    // compared instead.
    return box.clickedButton() == add;
}

namespace {

// A question over a list of items: `text` above them in a list that
// scrolls, in a dialog no larger than three quarters of the screen, with
// the accepting button and Cancel; true when accepted.
bool askListed(QWidget* parent, const QString& name, const QString& title, const QString& text,
               const QStringList& items, const QString& accept, const QString& acceptName,
               bool acceptByDefault)
{
    QDialog dialog(parent);
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QListWidget(&dialog);
    // The dialog's name also picks the list's object name, so this text must match the one
    // askDeleteListed() passes.
    list->setObjectName(name == QLatin1String("DeleteListed") ? "lstReferences" : "lstFiles");
    list->addItems(items);
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* yes = buttons->addButton(accept, QDialogButtonBox::AcceptRole);
    yes->setObjectName(acceptName);
    QPushButton* cancel = buttons->addButton(QObject::tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("cmdCancel");
    // Default and focus go to the same button, because a focused button takes Enter ahead of the
    // default one. An explicit default also keeps QDialogButtonBox from promoting the accept
    // button when it is shown.
    QPushButton* chosen = acceptByDefault ? yes : cancel;
    chosen->setDefault(true);
    chosen->setFocus();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // No taller (nor wider) than three quarters of the screen: the list
    // scrolls instead.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // An available area of 1920 by 1040 gives a limit of 1440 by 780.
        const QSize room = screen->availableGeometry().size() * 3 / 4;
        dialog.setMaximumSize(room);
        // A short list keeps its natural size; only a larger one is cut to the limit.
        dialog.resize(dialog.sizeHint().boundedTo(room));
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool QtPlatformDialogs::askDeleteListed(QWidget* parent, const QString& title, const QString& text,
                                        const QStringList& items)
{
    // false makes Cancel the default, so Enter pressed at once deletes nothing.
    return askListed(parent, "DeleteListed", title, text, items, QObject::tr("Delete"), "cmdDelete",
                     false);
}

bool QtPlatformDialogs::askSaveListed(QWidget* parent, const QString& title, const QString& text,
                                      const QStringList& items)
{
    // true puts default and focus on the accepting button, so Enter pressed at once saves.
    return askListed(parent, "SaveListed", title, text, items, QObject::tr("Save All"),
                     "cmdSaveAll", true);
}

} // namespace tessary
