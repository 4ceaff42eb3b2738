/*
 * Holds the open documents as pages of a tab widget, keeps their captions and tooltips current,
 * and finds the page that already has a given file. Keys for changing tabs are window shortcuts;
 * an event filter on each text area lets them through, and they do nothing while a document is
 * loading.
 */
#include "shell/DocumentTabs.h"

#include "document/LocalPath.h"
#include "shell/DocumentTab.h"
#include "view/TextArea.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QShortcut>
#include <QTabBar>

#include <utility>

namespace tessary {

DocumentTabs::DocumentTabs(QWidget* window) : QTabWidget(window)
{
    setObjectName("DocumentTabs");
    // With one document the window is as it has always been: no tab bar.
    setTabBarAutoHide(true);
    setDocumentMode(true);
    setMovable(true);
    setTabsClosable(true);
    // The keys stay with the text.
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    // Shift with Tab can arrive as Backtab or as Tab, so both forms are listed for the step back.
    const std::pair<QKeySequence, int> steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& [keys, by] : steps) {
        auto* shortcut = new QShortcut(keys, window);
        connect(shortcut, &QShortcut::activated, this, [this, by = by] { step(by); });
    }
}

DocumentTab* DocumentTabs::current() const
{
    // The cast relies on every page being a DocumentTab, as add makes them; without pages the
    // result is null.
    return static_cast<DocumentTab*>(currentWidget());
}

DocumentTab* DocumentTabs::at(int index) const
{
    return static_cast<DocumentTab*>(widget(index));
}

void DocumentTabs::add(DocumentTab* tab)
{
    // The keys that change tabs are not the text's to take.
    tab->textArea()->installEventFilter(this);
    connect(tab, &DocumentTab::captionChanged, this, [this, tab] { showCaption(tab); });
    setCurrentIndex(addTab(tab, tab->caption()));
}

void DocumentTabs::showCaption(DocumentTab* tab)
{
    const int index = indexOf(tab);
    if (index < 0)
        return;
    setTabText(index, tab->caption());
    setTabToolTip(index, shownPath(tab->document().fileName()));
}

// Compares canonical paths, so a symbolic link or a relative name finds the tab of the same file.
DocumentTab* DocumentTabs::tabOfFile(const QString& path) const
{
    // By the names' own bytes (see LocalPath).
    const auto canonical = [](const QString& name) {
        std::error_code ec;
        std::filesystem::path found = std::filesystem::canonical(localPath(name), ec);
        return ec ? std::filesystem::path() : found;
    };
    const std::filesystem::path wanted = canonical(path);
    // A path that cannot be resolved is empty. It must not go on to the loop, where it would equal
    // that of a tab whose file has been deleted.
    if (wanted.empty())
        return nullptr;
    for (int i = 0; i < count(); ++i) {
        const QString& name = at(i)->document().fileName();
        if (!name.isEmpty() && canonical(name) == wanted)
            return at(i);
    }
    return nullptr;
}

bool DocumentTabs::isLoading() const
{
    for (int i = 0; i < count(); ++i)
        if (at(i)->document().isLoading())
            return true;
    return false;
}

void DocumentTabs::step(int by)
{
    const int tabs = count();
    if (tabs < 2 || isLoading())
        return;
    // Adding the count keeps the remainder from going negative: with three tabs, a step back from
    // 0 gives (0 - 1 + 3) % 3 = 2, and a step on from 2 gives 0.
    setCurrentIndex((currentIndex() + by + tabs) % tabs);
}

bool DocumentTabs::eventFilter(QObject* watched, QEvent* event)
{
    // Qt first offers a shortcut's keys to the focused widget, which may claim them by accepting
    // this event.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Page Up and Page Down on the keypad carry an extra modifier, removed so that they match
        // too.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool tabKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                            key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp;
        if (tabKey && (modifiers == Qt::ControlModifier ||
                       modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) {
            // Left unaccepted and kept from the text area, the event lets the shortcut fire.
            event->ignore();
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

} // namespace tessary
