/*
 * Runs the search dialog: each edit of the box reruns the match, refills the list and selects its
 * first row, and Enter or an activated row turns the selected row into a target for the navigator.
 * The list and m_matches are filled together in the same order, so a row number indexes m_matches,
 * whose values in turn index m_search. load() has to run before a search can find anything, and
 * ask() runs it each time before it opens the dialog.
 */
#include "navigate/GoToRecord.h"

#include "common/ByteCodec.h"
#include "navigate/Navigator.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessary {

GoToRecord::GoToRecord(Navigator& navigator, QWidget* parent)
    : QDialog(parent), m_navigator(navigator)
{
    setObjectName("GoToRecord");
    setWindowTitle(tr("Go to Record"));
    auto* layout = new QVBoxLayout(this);
    m_query = new QLineEdit(this);
    m_query->setObjectName("RecordQuery");
    m_query->setPlaceholderText(tr("A vnum or words of a name"));
    m_query->setClearButtonEnabled(true);
    layout->addWidget(m_query);
    m_list = new QTreeWidget(this);
    m_list->setObjectName("RecordMatches");
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({tr("Kind"), tr("Vnum"), tr("Name"), tr("File")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(m_list);
    resize(560, 360);

    connect(m_query, &QLineEdit::textChanged, this, &GoToRecord::showMatches);
    connect(m_query, &QLineEdit::returnPressed, this, &GoToRecord::goToChosen);
    connect(m_list, &QTreeWidget::itemActivated, this, &GoToRecord::goToChosen);
    // Up and Down in the box move through the list.
    m_query->installEventFilter(this);
}

void GoToRecord::ask()
{
    load();
    exec();
}

void GoToRecord::load()
{
    m_search = m_navigator.recordSearch();
    // Clearing a box that is already empty emits no textChanged, so the direct call to showMatches
    // below is what replaces the rows of the former search.
    m_query->clear();
    showMatches();
    m_query->setFocus();
}

void GoToRecord::showMatches()
{
    m_matches = m_search.match(m_query->text().toStdString(), kShown);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    for (const std::size_t match : m_matches) {
        const navigate::SearchEntry& entry = m_search.entry(match);
        QString name = QString::fromStdU16String(bytecodec::decode(entry.name, LineEnd::Lf));
        // A shop is known by its keeper.
        if (entry.type == world::RecordType::Shop)
            name = tr("keeper %1").arg(name);
        items.push_back(new QTreeWidgetItem(
            QStringList{QString::fromStdString(navigate::kindWord(entry.type, true)),
                        QString::number(entry.vnum), name, m_navigator.fileNameOf(entry)}));
    }
    m_list->addTopLevelItems(items);
    if (!items.isEmpty())
        m_list->setCurrentItem(items.front());
}

void GoToRecord::goToChosen()
{
    // With nothing listed there is no current item, the row is -1, and Enter leaves the dialog
    // open.
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= static_cast<int>(m_matches.size()))
        return;
    // accept() hides the modal dialog before goTo gives the focus to the text, which could not
    // take it while the dialog was up.
    const GoToTarget target =
        m_navigator.targetOf(m_search.entry(m_matches[static_cast<std::size_t>(row)]));
    accept();
    m_navigator.goTo(target);
}

bool GoToRecord::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_query && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown ||
            key == Qt::Key_PageUp) {
            // The list gets the key while the focus stays in the box, so typing can go on;
            // returning true keeps the box from acting on the key too.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessary
