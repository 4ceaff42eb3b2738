/*
 * Stands in for the platform's dialogs, so that no real one opens and blocks a test run. Each
 * question is first recorded with its texts and then answered from the front of its queue, so a
 * test fills the queues before the action and reads the records after it. Open and save dialogs
 * draw on the same queue of file names, in the order the program asks.
 */
#include "support/ScriptedDialogs.h"

#include <QTest>

namespace tessary::test {

namespace {

// Takes the oldest answer off the queue. qFail marks the test as failed but does not leave the
// function, so the code under test still needs a value: each caller passes the one that means
// cancel or no.
template <class T>
T next(std::deque<T>& queue, const char* what, T fallback)
{
    if (queue.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected %1").arg(QLatin1String(what))), __FILE__,
                     __LINE__);
        return fallback;
    }
    T value = queue.front();
    queue.pop_front();
    return value;
}

} // namespace

QString ScriptedDialogs::openFileName(QWidget*, const QString& title, const QString& filter,
                                      const QString& initialName)
{
    openRequests.append({title, filter, initialName});
    return next(fileNames, "open dialog", QString());
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& title, const QString& filter,
                                      const QString& initialName)
{
    saveRequests.append({title, filter, initialName});
    return next(fileNames, "save dialog", QString());
}

QString ScriptedDialogs::folderName(QWidget*, const QString& title, const QString& initialFolder)
{
    // A folder dialog has no filter, so that member stays empty and the starting folder is stored
    // as initialName.
    folderRequests.append({title, {}, initialFolder});
    return next(folderNames, "folder dialog", QString());
}

PlatformDialogs::Answer ScriptedDialogs::askYesNoCancel(QWidget*, const QString& title,
                                                        const QString& text)
{
    questions.append(title + ": " + text);
    return next(answers, "question", Answer::Cancel);
}

QString ScriptedDialogs::inputPrompt(QWidget*, const QString& title, const QString& prompt)
{
    prompts.append({title, prompt});
    return next(inputs, "input prompt", QString());
}

void ScriptedDialogs::reportError(QWidget*, const QString& title, const QString& text)
{
    // An error asks for no answer, so it is only recorded and cannot fail the test here.
    errors.append(title + ": " + text);
}

bool ScriptedDialogs::askAddAnyway(QWidget*, const QString& title, const QString& text)
{
    addQuestions.append(title + ": " + text);
    return next(addAnyway, "add-anyway question", false);
}

bool ScriptedDialogs::askDeleteListed(QWidget*, const QString& title, const QString& text,
                                      const QStringList& items)
{
    deleteQuestions.append({title, text, items});
    return next(deletes, "delete question", false);
}

bool ScriptedDialogs::askSaveListed(QWidget*, const QString& title, const QString& text,
                                    const QStringList& items)
{
    saveQuestions.append({title, text, items});
    return next(saves, "save question", false);
}

} // namespace tessary::test
