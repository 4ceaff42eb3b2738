#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QProgressBar;
class QPushButton;
class QShortcut;
class QWidget;

namespace tessary {

class FindBar;
class TextArea;

// The main window while a find bar's Replace All runs: its text area, the
// menus and the tabs take no input; past a moment, a progress bar and a
// Cancel button in the status bar (Esc cancels too); a cancelled one is told
// there.
class ReplaceAllProgress : public QObject {
    Q_OBJECT
public:
    ReplaceAllProgress(QMainWindow& window, QWidget& tabBar);

    // Follows the Replace All of a tab's find bar over its text area.
    void watch(FindBar& findBar, TextArea& text);

private:
    void started(FindBar& findBar, TextArea& text);
    void becameLong();
    void ended(bool cancelled);

    QMainWindow& m_window;
    QWidget& m_tabBar;
    QPointer<FindBar> m_findBar; // the one whose Replace All runs
    QPointer<TextArea> m_text;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QShortcut* m_escape;
};

} // namespace tessary
