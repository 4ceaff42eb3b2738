#include "shell/DockSizes.h"

#include "widgets/Settings.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace tessary {

namespace {

// The docks' layout changes its form with each dock the program gains:
// the state of another form is not read back.
constexpr int kDockStateVersion = 1;

} // namespace

DockSizes::DockSizes(QMainWindow& window) : QObject(&window), m_window(window)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(0);
    connect(&m_settle, &QTimer::timeout, this, &DockSizes::keepSizes);
}

void DockSizes::watchDocks()
{
    for (QDockWidget* dock : m_window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (m_sizes.count(dock))
            continue;
        m_sizes[dock] = QSize();
        dock->installEventFilter(this);
        connect(dock, &QDockWidget::visibilityChanged, this, [this, dock](bool visible) {
            if (visible && !dock->isFloating())
                opened(dock);
        });
        connect(dock, &QObject::destroyed, this, [this, dock] { m_sizes.erase(dock); });
    }
}

bool DockSizes::eventFilter(QObject* watched, QEvent* event)
{
    // The window lays a dock out before it tells that the dock opened: the
    // sizes are taken once the turn of the event loop is over.
    if (event->type() == QEvent::Resize && !m_opening)
        m_settle.start();
    return QObject::eventFilter(watched, event);
}

void DockSizes::opened(QDockWidget* dock)
{
    if (m_opening)
        return;
    // The sizes before this dock came are the ones to give back.
    m_settle.stop();
    m_opening = dock;
    // Once the window has laid the new dock out.
    QTimer::singleShot(0, this, &DockSizes::giveBackSizes);
}

void DockSizes::giveBackSizes()
{
    QList<QDockWidget*> across, down;
    QList<int> widths, heights;
    for (const auto& [dock, size] : m_sizes) {
        if (dock == m_opening || !size.isValid() || !dock->isVisible() || dock->isFloating())
            continue;
        switch (m_window.dockWidgetArea(dock)) {
        case Qt::LeftDockWidgetArea:
        case Qt::RightDockWidgetArea:
            across << dock;
            widths << size.width();
            break;
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            down << dock;
            heights << size.height();
            break;
        default:
            break;
        }
    }
    if (!across.isEmpty())
        m_window.resizeDocks(across, widths, Qt::Horizontal);
    if (!down.isEmpty())
        m_window.resizeDocks(down, heights, Qt::Vertical);
    // The sizes the window gave are kept from the next turn on.
    QTimer::singleShot(0, this, [this] {
        m_opening = nullptr;
        keepSizes();
    });
}

void DockSizes::keepSizes()
{
    for (auto& [dock, size] : m_sizes)
        if (dock->isVisible() && !dock->isFloating())
            size = dock->size();
}

void DockSizes::restore()
{
    m_window.restoreState(programSettings().value(settingsKey::kDockState).toByteArray(),
                          kDockStateVersion);
}

void DockSizes::save() const
{
    programSettings().setValue(settingsKey::kDockState, m_window.saveState(kDockStateVersion));
}

} // namespace tessary
