/*
 * Fills a three-column list from a ReferenceList and jumps to the target of the row activated.
 * show() is the one place where the rows, m_targets and m_record change, and it changes them
 * together, so that the number stored in a row finds its target in goTo(). refresh() asks the
 * navigator for the same record's list and passes it through show() again; it is reached from the
 * m_later timer, from a world read again and from the callback given to follow().
 */
#include "navigate/ReferencesDock.h"

#include "model/WorldModel.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"

#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessary {

ReferencesDock::ReferencesDock(Navigator& navigator, QWidget* parent)
    : QDockWidget(tr("References"), parent), m_navigator(navigator)
{
    setObjectName("ReferencesDock");
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(4, 2, 4, 4);
    m_summary = new QLabel(client);
    m_summary->setObjectName("ReferencesSummary");
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_summary);
    m_list = new QTreeWidget(client);
    m_list->setObjectName("ReferenceList");
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("File"), tr("Line"), tr("Reference")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = m_list->header();
    header->setStretchLastSection(true);
    header->resizeSection(FileColumn,
                          fontMetrics().horizontalAdvance(QStringLiteral("wld/0000.wld")) + 16);
    header->resizeSection(LineColumn,
                          fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    layout->addWidget(m_list);
    setWidget(client);
    // Enter and a double click.
    connect(m_list, &QTreeWidget::itemActivated, this, &ReferencesDock::goTo);
    // WidgetShortcut limits Escape to the time the list itself has the focus, so the key keeps its
    // meaning elsewhere in the window.
    auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), m_list);
    back->setContext(Qt::WidgetShortcut);
    connect(back, &QShortcut::activated, this, [this] { m_navigator.current().text().setFocus(); });
    m_later.setSingleShot(true);
    m_later.setInterval(250);
    connect(&m_later, &QTimer::timeout, this, &ReferencesDock::refresh);
    navigator.current().follow(this, [this](QObject* context) {
        WorldModel* model = &m_navigator.current().model();
        // The connections belong to context and end when it is destroyed; with the dock as
        // receiver they would outlive it and pile up with each call of this callback.
        connect(model, &WorldModel::documentChanged, context, [this] {
            if (m_record && isVisible())
                m_later.start();
        });
        connect(model, &WorldModel::worldChanged, context, [this] { refresh(); });
        refresh();
    });
}

void ReferencesDock::refresh()
{
    // A timer still running would only make the same list a second time.
    m_later.stop();
    if (!m_record || !isVisible())
        return;
    // The row chosen stays chosen.
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : 0;
    show(m_navigator.referencesTo(m_record->first, m_record->second));
    // The row is kept by number, not by reference: with row 4 chosen and only 3 rows left,
    // topLevelItem(4) is null and the first row, chosen by show(), stays.
    if (QTreeWidgetItem* item = m_list->topLevelItem(row))
        m_list->setCurrentItem(item);
}

void ReferencesDock::show(const ReferenceList& list)
{
    m_record = std::make_pair(list.type, list.vnum);
    m_list->clear();
    m_targets.clear();
    QList<QTreeWidgetItem*> items;
    for (const ListedReference& reference : list.references) {
        auto* item = new QTreeWidgetItem(
            QStringList{reference.file, QString::number(reference.line), reference.role});
        // Taken before the target is pushed, so the first item gets 0, the index its target is
        // about to have.
        item->setData(FileColumn, Qt::UserRole, static_cast<int>(m_targets.size()));
        items.push_back(item);
        m_targets.push_back(reference.target);
    }
    m_list->addTopLevelItems(items);
    if (!items.isEmpty())
        m_list->setCurrentItem(items.front());
    m_summary->setText(list.summary);
    // The base class's show() is named in full because this class's show(list) hides it.
    QDockWidget::show();
    raise();
}

void ReferencesDock::focusList()
{
    m_list->setFocus();
}

QString ReferencesDock::summary() const
{
    return m_summary->text();
}

void ReferencesDock::goTo(QTreeWidgetItem* item)
{
    const int row = item->data(FileColumn, Qt::UserRole).toInt();
    if (row >= 0 && row < static_cast<int>(m_targets.size()))
        m_navigator.goTo(m_targets[static_cast<std::size_t>(row)]);
}

} // namespace tessary
