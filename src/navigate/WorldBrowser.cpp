/*
 * Builds the zone tree on a detached worker thread and shows it in a tree view with a filter box,
 * tied to the caret and to the problems of checks. build() gathers its input on the event-loop
 * thread, numbers the build and starts the worker; the result comes back as a queued call to
 * showTree(), which takes it only if no later build has started. m_building, m_stale and
 * m_openWhenShown hold back work that has to wait for a tree or for the dock to be visible.
 * Delivery, shared with the workers, lets the browser be destroyed while one still runs.
 */
#include "navigate/WorldBrowser.h"

#include "model/CheckRequest.h"
#include "model/WorldModel.h"
#include "navigate/Navigator.h"
#include "navigate/WorldTreeModel.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTreeView>
#include <QVBoxLayout>

#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tessary {

namespace {

// How long edits and filter keys pause before the tree is built again.
constexpr int kPauseMs = 250;

struct BuiltTree {
    navigate::WorldTree tree;
    std::shared_ptr<const world::ParsedWorld> world;
};

} // namespace

// The way back from a worker thread: the browser, while it lives.
struct WorldBrowser::Delivery {
    // Held by a worker from its test of browser until the call is posted, and by the destructor
    // while it clears browser, so the browser cannot go away in between.
    std::mutex mutex;
    WorldBrowser* browser = nullptr;
};

WorldBrowser::WorldBrowser(Navigator& navigator, QWidget* parent)
    : QDockWidget(tr("World"), parent), m_navigator(navigator),
      m_delivery(std::make_shared<Delivery>())
{
    setObjectName("WorldBrowser");
    m_delivery->browser = this;
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(4, 2, 4, 4);
    m_filter = new QLineEdit(client);
    m_filter->setObjectName("BrowserFilter");
    m_filter->setPlaceholderText(tr("Filter: a vnum or words of a name"));
    m_filter->setClearButtonEnabled(true);
    layout->addWidget(m_filter);
    m_filter->installEventFilter(this);
    m_tree = new WorldTreeModel(this);
    m_view = new QTreeView(client);
    m_view->setObjectName("WorldTree");
    m_view->setModel(m_tree);
    m_view->setHeaderHidden(true);
    m_view->setUniformRowHeights(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_view);
    setWidget(client);

    m_later.setSingleShot(true);
    m_later.setInterval(kPauseMs);
    connect(&m_later, &QTimer::timeout, this, &WorldBrowser::build);
    connect(m_filter, &QLineEdit::textChanged, this, [this] { m_later.start(); });
    // The world of the document in front, and its records as they stand.
    navigator.current().follow(this, [this](QObject* context) {
        CurrentDocument& current = m_navigator.current();
        connect(&current.model(), &WorldModel::worldChanged, context, [this] { build(); });
        connect(&current.model(), &WorldModel::documentChanged, context, [this] {
            if (isVisible())
                m_later.start();
            else
                m_stale = true;
        });
        connect(&current.text(), &QPlainTextEdit::cursorPositionChanged, context,
                [this] { followCaret(); });
        build();
        // The problems of the document's last check, if it had one.
        showProblems();
    });
    connect(m_view, &QTreeView::activated, this, &WorldBrowser::open);
    // Each document's last check, kept for when its tab comes to the front.
    for (const CurrentDocument::Parts& open : navigator.current().open())
        keepChecksOf(open.model);
    connect(&navigator.current(), &CurrentDocument::opened, this, &WorldBrowser::keepChecksOf);
}

void WorldBrowser::keepChecksOf(WorldModel* model)
{
    connect(model, &WorldModel::checked, this,
            [this, model](const std::shared_ptr<const CheckOutcome>& outcome) {
                // A check that was stopped leaves the earlier outcome in place.
                if (outcome && !outcome->result.stopped)
                    m_checks[model] = outcome;
                if (model == &m_navigator.current().model())
                    showProblems();
            });
    // The pointer serves only as a key here. Without the erase, a later model at the same address
    // would take over these results.
    connect(model, &QObject::destroyed, this, [this, model] { m_checks.erase(model); });
}

WorldBrowser::~WorldBrowser()
{
    std::lock_guard lock(m_delivery->mutex);
    m_delivery->browser = nullptr;
}

void WorldBrowser::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    if (m_stale)
        build();
}

void WorldBrowser::build()
{
    m_later.stop();
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    m_building = true;
    // With builds 4 and 5 both running, m_generation is 5, and the result of 4 is dropped by
    // showTree() even if it arrives last.
    const quint64 generation = ++m_generation;
    std::shared_ptr<const world::ParsedWorld> world = m_navigator.current().model().world();
    const std::optional<std::size_t> documentFile = m_navigator.current().model().documentFile();
    // The worker gets its own vector, since the document may change while it runs.
    std::vector<world::LiveRecord> records =
        m_navigator.current().model().documentRecords().records();
    std::string filter = m_filter->text().toStdString();
    std::thread([delivery = m_delivery, generation, world = std::move(world), documentFile,
                 records = std::move(records), filter = std::move(filter)]() mutable {
        auto built = std::make_shared<BuiltTree>();
        built->tree = navigate::buildWorldTree(records, world ? &world->index : nullptr,
                                               documentFile, filter);
        built->world = std::move(world);
        std::lock_guard lock(delivery->mutex);
        if (!delivery->browser)
            return;
        // Queued, so showTree() runs on the browser's thread rather than on the worker. The
        // QPointer is tested again there, as the lock is free by then.
        QMetaObject::invokeMethod(
            delivery->browser,
            [browser = QPointer<WorldBrowser>(delivery->browser), generation, built] {
                if (browser)
                    browser->showTree(generation, built);
            },
            Qt::QueuedConnection);
    }).detach();
}

void WorldBrowser::showTree(quint64 generation, std::shared_ptr<void> tree)
{
    if (generation != m_generation)
        return; // a later build is under way
    // Cleared before followCaret() below, which does nothing while a build is under way.
    m_building = false;
    auto built = std::static_pointer_cast<BuiltTree>(tree);
    m_tree->setTree(std::move(built->tree), std::move(built->world));
    // A filter shows every match: the zones open.
    if (!m_filter->text().trimmed().isEmpty() && m_tree->rowCount() <= 20)
        m_view->expandToDepth(1);
    followCaret();
    // The exchange clears the flag, so one Enter opens one record. It comes after followCaret(),
    // so that the record opened has the last word on the current row.
    if (std::exchange(m_openWhenShown, false))
        openFirstRecord();
    emit treeShown();
}

// Returning true keeps the key from the filter box; returning false lets the box handle it as
// usual.
bool WorldBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_filter || event->type() != QEvent::KeyPress)
        return QDockWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries KeypadModifier and has to pass; a key with Shift, Ctrl or
    // Alt is left to the box.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Down:
        if (const QModelIndex first = firstRecord(); first.isValid())
            m_view->setCurrentIndex(first);
        m_view->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The filter typed last is built for first.
        if (m_later.isActive() || m_building) {
            // During the pause the build starts at once; with a build already running and no newer
            // text waiting, its tree is simply awaited. Either way showTree() opens the record.
            m_openWhenShown = true;
            if (m_later.isActive())
                build();
        } else {
            openFirstRecord();
        }
        return true;
    default:
        return false;
    }
}

QModelIndex WorldBrowser::firstRecord() const
{
    // Depth first: a zone's records (or its kinds' records) before the next zone.
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex at = pending.back();
        pending.pop_back();
        const int rows = m_tree->rowCount(at);
        if (at.isValid() && rows == 0 && m_tree->placeOf(at))
            return at;
        // The last row is pushed first, so row 0 is on top of the stack and is visited next with
        // its whole branch.
        for (int row = rows - 1; row >= 0; --row)
            pending.push_back(m_tree->index(row, 0, at));
    }
    return {};
}

void WorldBrowser::openFirstRecord()
{
    const QModelIndex first = firstRecord();
    if (!first.isValid())
        return;
    m_view->setCurrentIndex(first);
    open(first);
}

void WorldBrowser::followCaret()
{
    // Indexes of a tree about to be replaced are of no use; showTree() calls this again for the
    // new one.
    if (!isVisible() || m_building)
        return;
    const std::optional<world::LiveRecord> record = m_navigator.current().model().recordAt(
        m_navigator.current().text().textCursor().position());
    if (!record)
        return;
    const QModelIndex index = m_tree->indexOf(record->type, record->vnum);
    // A row that is already current is left alone, so the view does not scroll back at each caret
    // step within one record.
    if (!index.isValid() || index == m_view->currentIndex())
        return;
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

void WorldBrowser::showProblems()
{
    WorldModel& model = m_navigator.current().model();
    navigate::RecordProblems problems;
    const auto checked = m_checks.find(&model);
    // Setting the empty problems clears the marks left by the document that was in front before.
    if (checked == m_checks.end()) {
        m_tree->setProblems(std::move(problems));
        return;
    }
    const std::shared_ptr<const CheckOutcome>& outcome = checked->second;
    // A problem in the document lies in the record at its place in the text;
    // one in another file of the world, in the record holding its bytes.
    const std::shared_ptr<const world::ParsedWorld> world = model.world();
    // The keys are views of the names in the index, which the world pointer above keeps alive.
    std::map<std::string_view, const world::ParsedFile*> files;
    if (world)
        for (std::size_t i = 0; i < world->index.fileCount(); ++i)
            files.emplace(world->index.file(i).name, &world->index.file(i));
    const auto& diagnostics = outcome->result.diagnostics;
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        const world::Diagnostic& diagnostic = diagnostics[i];
        if (outcome->inDocument[i]) {
            if (const std::optional<world::LiveRecord> record =
                    model.recordAt(outcome->positions[i]))
                problems.add(record->type, record->vnum, diagnostic);
            continue;
        }
        const auto file = files.find(diagnostic.file);
        if (file == files.end())
            continue;
        if (const world::ParsedRecord* record =
                navigate::recordHolding(*file->second, diagnostic.place.offset))
            problems.add(record->type, record->vnum, diagnostic);
    }
    m_tree->setProblems(std::move(problems));
}

void WorldBrowser::open(const QModelIndex& index)
{
    const std::optional<navigate::Place> place = m_tree->placeOf(index);
    if (!place)
        return;
    // The place is resolved in the tree's own world, not the model's current one, which may have
    // been read again since and number its files differently.
    m_navigator.goTo(Navigator::targetIn(m_tree->world(), *place));
}

} // namespace tessary
