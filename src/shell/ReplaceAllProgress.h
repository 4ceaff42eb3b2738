#pragma once

#include <QObject>

class QMainWindow;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace tessary {

class FindBar;
class TextArea;

// The main window while the find bar's Replace All runs: the text area and
// the menus take no input; past a moment, a progress bar and a Cancel button
// in the status bar (Esc cancels too); a cancelled one is told there.
class ReplaceAllProgress : public QObject {
    Q_OBJECT
public:
    ReplaceAllProgress(QMainWindow& window, FindBar& findBar, TextArea& text);

private:
    void started();
    void becameLong();
    void ended(bool cancelled);

    QMainWindow& m_window;
    FindBar& m_findBar;
    TextArea& m_text;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QShortcut* m_escape;
};

} // namespace tessary
