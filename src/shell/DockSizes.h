#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>

#include <map>

class QDockWidget;
class QMainWindow;

namespace tessary {

// Keeps the docks of the main window at the sizes the builder gave them:
// when one more dock opens, those already open get back the height (in the
// bottom and top areas) or width (in the left and right ones) they had, and
// the text gives way. The window's dock layout, sizes included, is kept
// between runs in the settings.
class DockSizes : public QObject {
    Q_OBJECT
public:
    explicit DockSizes(QMainWindow& window);

    // Follows every dock the window has now.
    void watchDocks();
    // Puts the docks as they were when the window last closed; a dock shown
    // then that has nothing to show yet (the references) stays hidden.
    void restore();
    // Keeps the docks as they are, for the next run.
    void save() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void opened(QDockWidget* dock);
    void giveBackSizes();
    void keepSizes();

    QMainWindow& m_window;
    // Each dock's size while it was open and nothing else was opening.
    std::map<QDockWidget*, QSize> m_sizes;
    QDockWidget* m_opening = nullptr;
    QTimer m_settle;
};

} // namespace tessary
