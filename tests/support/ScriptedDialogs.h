#pragma once

#include "widgets/PlatformDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

namespace tessary::test {

// The platform's dialogs with answers set before the action. Every question
// asked is recorded; a question with no answer left fails the test.
class ScriptedDialogs final : public PlatformDialogs {
public:
    struct FileRequest {
        QString title;
        QString filter;
        QString initialName;
    };
    struct Prompt {
        QString title;
        QString prompt;
    };

    // Answers, used in order.
    std::deque<QString> fileNames;   // empty text = cancelled
    std::deque<QString> folderNames; // empty text = cancelled
    std::deque<Answer> answers;
    std::deque<QString> inputs; // empty text = cancelled
    std::deque<bool> addAnyway; // true: "Add anyway", false: "Go back"
    std::deque<bool> deletes;   // true: "Delete", false: "Cancel"
    std::deque<bool> saves;     // true: "Save All", false: "Cancel"

    // What was asked.
    QList<FileRequest> openRequests;
    QList<FileRequest> saveRequests;
    QList<FileRequest> folderRequests; // no filter
    QStringList questions;
    QList<Prompt> prompts;
    QStringList errors;
    QStringList addQuestions; // title: text
    struct ListedQuestion {
        QString title;
        QString text;
        QStringList items;
    };
    QList<ListedQuestion> deleteQuestions;
    QList<ListedQuestion> saveQuestions;

    QString openFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& initialName) override;
    QString saveFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& initialName) override;
    QString folderName(QWidget*, const QString& title, const QString& initialFolder) override;
    Answer askYesNoCancel(QWidget*, const QString& title, const QString& text) override;
    QString inputPrompt(QWidget*, const QString& title, const QString& prompt) override;
    void reportError(QWidget*, const QString& title, const QString& text) override;
    bool askAddAnyway(QWidget*, const QString& title, const QString& text) override;
    bool askDeleteListed(QWidget*, const QString& title, const QString& text,
                         const QStringList& items) override;
    bool askSaveListed(QWidget*, const QString& title, const QString& text,
                       const QStringList& items) override;
};

} // namespace tessary::test
