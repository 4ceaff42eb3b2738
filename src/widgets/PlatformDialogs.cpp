#include "widgets/PlatformDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tessary {

QString QtPlatformDialogs::openFileName(QWidget* parent, const QString& title,
                                        const QString& filter, const QString& initialName)
{
    return QFileDialog::getOpenFileName(parent, title, initialName, filter);
}

QString QtPlatformDialogs::saveFileName(QWidget* parent, const QString& title,
                                        const QString& filter, const QString& initialName)
{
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
    default:
        return Answer::Cancel;
    }
}

QString QtPlatformDialogs::inputPrompt(QWidget* parent, const QString& title, const QString& prompt)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, {}, &ok);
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
    return box.clickedButton() == add;
}

} // namespace tessary
