/*
 * Locks the main window during a Replace All and unlocks it afterwards, driven by the signals of
 * the find bars given to watch(). started() locks the input and remembers the find bar and text
 * area, becameLong() brings up the progress widgets, and ended() undoes both, whether or not the
 * run became long. The widgets and the two pointers are shared by all watched find bars, so the
 * code handles one run at a time.
 */
#include "shell/ReplaceAllProgress.h"

#include "view/FindBar.h"
#include "view/TextArea.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

namespace tessary {

ReplaceAllProgress::ReplaceAllProgress(QMainWindow& window, QWidget& tabBar)
    : QObject(&window), m_window(window), m_tabBar(tabBar)
{
    QStatusBar* status = window.statusBar();
    m_progress = new QProgressBar(&window);
    m_progress->setObjectName("ReplaceAllProgress");
    m_progress->setRange(0, 1000);
    m_progress->setMaximumWidth(200);
    m_progress->hide();
    status->addPermanentWidget(m_progress);
    m_cancel = new QPushButton(tr("Cancel"), &window);
    m_cancel->setObjectName("CancelReplaceAll");
    m_cancel->hide();
    status->addPermanentWidget(m_cancel);
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // Enabled only during a run, so that Esc keeps its other uses in the window.
    m_escape->setEnabled(false);
    // Between runs, or once the find bar is destroyed, the pointer is null and cancelling does
    // nothing.
    const auto cancel = [this] {
        if (m_findBar)
            m_findBar->cancelReplaceAll();
    };
    connect(m_cancel, &QPushButton::clicked, this, cancel);
    connect(m_escape, &QShortcut::activated, this, cancel);
}

// Call it once for each find bar, as a second call would run the handlers twice. The text area
// must still exist when its find bar starts a run.
void ReplaceAllProgress::watch(FindBar& findBar, TextArea& text)
{
    connect(&findBar, &FindBar::replaceAllStarted, this,
            [this, &findBar, &text] { started(findBar, text); });
    connect(&findBar, &FindBar::replaceAllLong, this, &ReplaceAllProgress::becameLong);
    connect(&findBar, &FindBar::replaceAllProgress, m_progress, &QProgressBar::setValue);
    connect(&findBar, &FindBar::replaceAllEnded, this,
            [this](int, bool cancelled) { ended(cancelled); });
}

void ReplaceAllProgress::started(FindBar& findBar, TextArea& text)
{
    m_findBar = &findBar;
    m_text = &text;
    text.setReadOnly(true);
    m_window.menuBar()->setEnabled(false);
    m_tabBar.setEnabled(false);
    m_escape->setEnabled(true);
}

void ReplaceAllProgress::becameLong()
{
    m_progress->setValue(0);
    m_progress->show();
    m_cancel->show();
    m_window.statusBar()->showMessage(tr("Replacing all..."));
}

void ReplaceAllProgress::ended(bool cancelled)
{
    // Read before the bar is hidden below. isHidden() tells whether the bar itself was hidden,
    // even if the whole window is not visible at the moment.
    const bool wasLong = !m_progress->isHidden();
    if (m_text)
        m_text->setReadOnly(false);
    m_findBar = nullptr;
    m_text = nullptr;
    m_window.menuBar()->setEnabled(true);
    m_tabBar.setEnabled(true);
    m_escape->setEnabled(false);
    m_progress->hide();
    m_cancel->hide();
    // A short run that was not cancelled leaves the status bar alone, since it put no message
    // there.
    if (cancelled)
        m_window.statusBar()->showMessage(tr("Replace All cancelled: the document is as it was."),
                                          10000);
    else if (wasLong)
        m_window.statusBar()->clearMessage();
}

} // namespace tessary
