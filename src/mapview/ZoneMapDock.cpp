/*
 * Keeps the map in step with the text. Edits, world changes and a caret entering another zone lead
 * through schedule() and a timer to refresh(), which picks the zone, gathers its rooms from the
 * document and then from the world's other files, lays them out and hands the drawing to the view.
 * What refresh() leaves in m_zone, m_layout, m_places and m_shownWorld serves the caret moves and
 * clicks that follow, and the next refresh. Clicks come back as room numbers, which m_places turns
 * into a caret position or a status bar message.
 */
#include "mapview/ZoneMapDock.h"

#include "document/Document.h"
#include "map/MapDrawing.h"
#include "map/WorldRooms.h"
#include "mapview/ZoneMapView.h"
#include "model/CheckRequest.h"
#include "model/WorldModel.h"
#include "navigate/RecordProblems.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace tessary {

namespace {

QString latin1(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Lines count from 1: in "a\nb\nc" offset 2 has one newline before it and gives 2. An offset past
// the end is cut to the size, since the iterator must not leave the bytes, and gives the last
// line.
int lineOf(std::string_view bytes, std::size_t offset)
{
    return 1 + static_cast<int>(
                   std::count(bytes.begin(), bytes.begin() + std::min(offset, bytes.size()), '\n'));
}

// Rooms numbered by the hundred when there is no zone header to go by.
constexpr int kRoomsOfAZone = 100;

} // namespace

ZoneMapDock::ZoneMapDock(CurrentDocument& current, QMainWindow& window)
    : QDockWidget(tr("Zone Map"), &window), m_current(current), m_window(window)
{
    // QMainWindow's saved state knows a dock by its object name, so another name would not match a
    // state stored before.
    setObjectName("ZoneMapDock");
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    auto* fit = new QToolButton(body);
    fit->setObjectName("btnFitZone");
    fit->setText(tr("Fit Zone"));
    auto* pin = new QToolButton(body);
    pin->setObjectName("btnPinStart");
    pin->setText(tr("Start Here"));
    pin->setToolTip(tr("Lay the map out from the room under the caret"));
    m_layerLabel = new QLabel(body);
    m_layerLabel->setObjectName("lblMapLayer");
    // A long zone name is cut rather than widen the dock past the text
    // beside it.
    m_layerLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(fit);
    row->addWidget(pin);
    row->addWidget(m_layerLabel, 1);
    column->addLayout(row);
    m_view = new ZoneMapView(body);
    column->addWidget(m_view, 1);
    setWidget(body);

    connect(fit, &QToolButton::clicked, m_view, &ZoneMapView::fitZone);
    connect(pin, &QToolButton::clicked, this, [this] {
        const std::optional<world::LiveRecord> record =
            m_current.model().recordAt(m_current.text().textCursor().position());
        if (record && record->type == world::RecordType::Room)
            pinStart(record->vnum);
    });
    connect(m_view, &ZoneMapView::roomClicked, this, &ZoneMapDock::goToRoom);
    connect(m_view, &ZoneMapView::exitClicked, this, &ZoneMapDock::goToExit);
    connect(m_view, &ZoneMapView::layerChanged, this, &ZoneMapDock::showLayer);

    // Edits come a keystroke at a time: the map is drawn once they pause
    // for a turn of the event loop.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &ZoneMapDock::refresh);
    // The zone of the document in front.
    m_current.follow(this, [this](QObject* context) {
        // These connections belong to `context`, not to the dock, so they end when it is destroyed
        // and an earlier document's signals stop with it.
        connect(&m_current.model(), &WorldModel::documentChanged, context, [this] { schedule(); });
        connect(&m_current.model(), &WorldModel::worldChanged, context, [this] { schedule(); });
        connect(&m_current.model(), &WorldModel::checked, context,
                [this](const std::shared_ptr<const CheckOutcome>& outcome) {
                    noteRoomsOutsideZones(outcome);
                });
        // Not through schedule(): a caret move inside the zone changes only the highlight, and
        // followCaret() asks for a refresh itself when the zone differs.
        connect(&m_current.text(), &QPlainTextEdit::cursorPositionChanged, context,
                [this] { followCaret(); });
        schedule();
    });
    // schedule() drops what is asked while the dock is hidden, so the map catches up here.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown)
            schedule();
    });
}

// Starting a running timer restarts it, so any number of calls in one turn of the event loop end
// in one refresh.
void ZoneMapDock::schedule()
{
    if (isVisible())
        m_refresh.start();
}

void ZoneMapDock::pinStart(int vnum)
{
    m_pinned = vnum;
    // A new start lays the zone out afresh.
    m_layout.reset();
    refresh();
}

// Goes from the world's zone ranges to the hundred of a room no range holds. Where neither gives
// an answer it returns m_zone, so the map does not go blank as the caret passes other records.
std::optional<ZoneMapDock::Zone> ZoneMapDock::zoneOfCaret() const
{
    const std::optional<world::LiveRecord> record =
        m_current.model().recordAt(m_current.text().textCursor().position());
    if (!record)
        return m_zone; // between records: the zone shown stays
    const std::shared_ptr<const world::ParsedWorld> world = m_current.model().world();
    if (world) {
        // A zone's own records carry the zone's number, not a room's. For zone 30 the number 30 is
        // looked up among zone numbers; taken as a room number it would find whichever zone's
        // range holds room 30.
        const bool zoneRecord = record->type == world::RecordType::Zone ||
                                record->type == world::RecordType::ZoneCommand;
        const std::optional<world::ZoneRange> range =
            zoneRecord ? map::zoneNumbered(world->index, record->vnum)
                       : world->index.zoneOf(record->vnum);
        if (range) {
            Zone zone;
            zone.bottom = range->bottom;
            zone.top = range->top;
            zone.key = map::zoneNumberOf(world->index, *range);
            zone.range = range;
            zone.title = tr("Zone %1").arg(zone.key);
            const std::string_view name = world->index.record(range->zone).name;
            if (!name.empty())
                zone.title += ": " + latin1(name);
            return zone;
        }
    }
    if (record->type != world::RecordType::Room)
        return m_zone;
    // No zone holds it: the rooms of its hundred.
    Zone zone;
    // Room 3042 gives key 30 and the rooms 3000 to 3099. `range` stays empty, which keeps
    // refresh() from looking for rooms in other files.
    zone.key = record->vnum / kRoomsOfAZone;
    zone.bottom = zone.key * kRoomsOfAZone;
    zone.top = zone.bottom + kRoomsOfAZone - 1;
    zone.title = tr("Rooms %1 to %2").arg(zone.bottom).arg(zone.top);
    return zone;
}

// Builds everything from the current text and world, but carries over two things: the layout while
// the zone stays the same, so rooms keep their cells, and the rooms already read from unchanged
// text.
void ZoneMapDock::refresh()
{
    // A direct call does the work of a refresh still waiting, so that one is dropped.
    m_refresh.stop();
    QElapsedTimer clock;
    clock.start();
    const std::optional<Zone> zone = zoneOfCaret();
    // Must be worked out before m_zone is overwritten below.
    const bool sameZone = zone && m_zone && zone->key == m_zone->key;
    if (!sameZone)
        m_layout.reset();
    m_zone = zone;
    m_title = zone ? zone->title : QString();
    m_places.clear();

    std::vector<map::MapRoom> rooms;
    // The rooms the zone's files hold outside every zone's range.
    std::vector<map::MapRoom> apart;
    std::set<int> documentRooms; // every room of the document, in the zone or not
    const std::shared_ptr<const world::ParsedWorld> world = m_current.model().world();
    const world::Server server = m_current.model().server();
    const world::LiveRecords& records = m_current.model().documentRecords();
    std::unordered_map<std::string, map::MapRoom> read;
    if (zone && records.kind() == FileKind::World) {
        for (const world::LiveRecord& record : records.records()) {
            if (record.type != world::RecordType::Room)
                continue;
            documentRooms.insert(record.vnum);
            const bool inRange = record.vnum >= zone->bottom && record.vnum <= zone->top;
            // Beside the zone: in its file, in no zone's range (as far as the
            // world folder tells).
            const bool beside =
                !inRange && zone->range && world && !world->index.zoneOf(record.vnum);
            // The first record of a number wins: a later duplicate in the document finds its
            // number in m_places and is passed over.
            if ((!inRange && !beside) || m_places.contains(record.vnum))
                continue;
            std::string text = m_current.model().textOf(record.span.begin, record.span.end);
            // The key is the record's whole text, so any edit inside it misses and the room is
            // read again, while a record that only moved is still found.
            auto known = m_read.find(text);
            map::MapRoom room;
            if (known != m_read.end()) {
                room = known->second;
            } else {
                std::vector<map::MapRoom> got = map::mapRoomsOf(text, server);
                if (got.empty())
                    continue;
                room = std::move(got.front());
            }
            // The copy kept for the next refresh must be stored before the exits are shifted, with
            // offsets counted from the record's start. An exit at 40 in a record at 1000 becomes
            // 1040; if the record later moves to 1010, the same copy gives 1050. Storing the
            // shifted room would add the start twice.
            read.emplace(std::move(text), room);
            for (map::MapExit& exit : room.exits)
                exit.line += record.span.begin;
            m_places[record.vnum] = {true, static_cast<int>(record.hashLine.begin), {}, 0};
            (inRange ? rooms : apart).push_back(std::move(room));
        }
    }
    // Only texts met in this pass are kept, so texts since edited away do not pile up.
    m_read = std::move(read);
    // Rooms beside a zone the document holds none of are not its.
    if (rooms.empty())
        for (const map::MapRoom& room : apart)
            m_places.erase(room.vnum);
    if (rooms.empty())
        apart.clear();

    // The file numbers and offsets in m_places are good only for this world. Holding it keeps them
    // usable by goTo() after the model has moved on to a newer one.
    m_shownWorld = world;
    if (zone && zone->range && world) {
        // The document's own file is the text as it stands, not as on disk.
        const std::optional<std::size_t> ownFile = m_current.model().documentFile();
        const QDir folder(QString::fromStdString(m_current.model().worldFolder().string()));
        // A number already in m_places is skipped, so the document's room wins over one on disk,
        // and a room found in the zone's range is not added again beside it.
        const auto take = [&](std::vector<map::WorldRoom> found, std::vector<map::MapRoom>& into) {
            for (map::WorldRoom& room : found) {
                if (m_places.contains(room.room.vnum))
                    continue;
                const std::string& name = world->index.file(room.file).name;
                m_places[room.room.vnum] = {false, static_cast<int>(room.hashLine),
                                            folder.relativeFilePath(QString::fromStdString(name)),
                                            room.file};
                into.push_back(std::move(room.room));
            }
        };
        take(map::roomsOfZone(*world, *zone->range, ownFile), rooms);
        take(map::roomsBesideZone(*world, *zone->range, ownFile), apart);
    }

    // Tells the drawing about a room an exit leads to outside the map. The document is asked too,
    // since a room just typed may not be in the world's index; without a world, room 3105 is put
    // in zone 31.
    const auto outside = [&](int vnum) {
        map::OutsideRoom room;
        if (world)
            room = map::outsideRoomOf(world->index, vnum);
        if (documentRooms.contains(vnum)) {
            room.exists = true;
            // Without a world folder, a zone is its rooms' hundred (as the
            // map's own zone is).
            if (!world && !room.zone)
                room.zone = vnum / 100;
        }
        return room;
    };
    // Reads the old m_layout, so the member is replaced only afterwards. A pin of 0 is passed as
    // no pin.
    const map::ZoneLayout layout =
        map::withRoomsApart(map::layOutZone(rooms, m_layout ? &*m_layout : nullptr,
                                            m_pinned ? std::optional<int>(m_pinned) : std::nullopt),
                            apart);
    // The groups are joined only now, because the layout needs them separate while the drawing and
    // the view take both.
    rooms.insert(rooms.end(), apart.begin(), apart.end());
    map::MapDrawing drawing = map::drawZone(rooms, layout, outside);
    std::map<int, map::MapRoom> byVnum;
    // Moves the rooms away, so it has to come after drawZone() has read them.
    for (map::MapRoom& room : rooms)
        byVnum.emplace(room.vnum, std::move(room));
    m_layout = layout;
    m_view->setMap(std::move(drawing), std::move(byVnum), !sameZone);
    // Puts the highlight on the new map. m_zone is by now the caret's zone, so this cannot ask for
    // another refresh.
    followCaret();
    // The title or the number of layers can change while the layer shown stays the same, so the
    // label is written here as well.
    showLayer(m_view->layer());
    m_lastRefreshMilliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    emit refreshed();
}

// A check that was stopped is ignored and the earlier notes stay. The outcome's `inDocument` and
// `positions` run parallel to the diagnostics, by the same index. A room with several such
// messages keeps the last one.
void ZoneMapDock::noteRoomsOutsideZones(const std::shared_ptr<const CheckOutcome>& outcome)
{
    if (!outcome || outcome->result.stopped)
        return;
    // The checker's words on rooms outside the zones' ranges, for their hover.
    std::map<int, QString> notes;
    const std::shared_ptr<const world::ParsedWorld> world = m_current.model().world();
    const auto& diagnostics = outcome->result.diagnostics;
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        const world::Diagnostic& diagnostic = diagnostics[i];
        if (diagnostic.code != "room-outside-zone" && diagnostic.code != "room-zone-range")
            continue;
        std::optional<int> vnum;
        if (outcome->inDocument[i]) {
            if (const auto record = m_current.model().recordAt(outcome->positions[i]))
                vnum = record->vnum;
        } else if (world) {
            // A diagnostic from another file names the file and an offset in it, so the file is
            // searched by name and the record holding the offset gives the room.
            for (std::size_t file = 0; file < world->index.fileCount() && !vnum; ++file)
                if (world->index.file(file).name == diagnostic.file)
                    if (const world::ParsedRecord* record = navigate::recordHolding(
                            world->index.file(file), diagnostic.place.offset))
                        vnum = record->vnum;
        }
        if (vnum)
            notes[*vnum] = QString::fromStdString(diagnostic.message);
    }
    m_view->setRoomNotes(std::move(notes));
}

// Compares only numbers while the caret is on a room in the shown range, so typing and moving
// there stay cheap. On another record of the same zone the last highlight stays.
void ZoneMapDock::followCaret()
{
    const std::optional<world::LiveRecord> record =
        m_current.model().recordAt(m_current.text().textCursor().position());
    if (!record)
        return;
    if (record->type == world::RecordType::Room && m_zone && record->vnum >= m_zone->bottom &&
        record->vnum <= m_zone->top) {
        if (m_view->highlighted() != record->vnum)
            m_view->setHighlighted(record->vnum);
        return;
    }
    // The caret went to another zone's record.
    const std::optional<Zone> zone = zoneOfCaret();
    if (zone && (!m_zone || zone->key != m_zone->key))
        schedule();
}

void ZoneMapDock::goToRoom(int vnum)
{
    const auto found = m_places.find(vnum);
    if (found == m_places.end())
        return;
    goTo(found->second, static_cast<std::size_t>(found->second.position), tr("Room %1").arg(vnum));
}

// exit->line is an offset, not a line number: refresh() has turned it into a document position for
// the document's rooms, and for the others it counts in their file's bytes.
void ZoneMapDock::goToExit(int vnum, int direction)
{
    const auto found = m_places.find(vnum);
    const auto room = m_view->rooms().find(vnum);
    if (found == m_places.end() || room == m_view->rooms().end())
        return;
    const map::MapExit* exit = room->second.exit(direction);
    if (!exit)
        return;
    goTo(found->second, exit->line, tr("The D%1 exit of room %2").arg(direction).arg(vnum));
}

// `offset` is read according to `place`: a document position when the room is in the document,
// else a byte offset in its file, which becomes a line number for the message.
void ZoneMapDock::goTo(const Place& place, std::size_t offset, const QString& what)
{
    if (!place.inDocument) {
        if (!m_shownWorld || place.fileId >= m_shownWorld->index.fileCount())
            return;
        const int line = lineOf(m_shownWorld->index.file(place.fileId).bytes, offset);
        m_window.statusBar()->showMessage(
            tr("%1 is in %2, line %3.").arg(what, place.file).arg(line), 10000);
        return;
    }
    // Sent before the caret changes, so that a receiver called directly can still read where it
    // stood.
    emit jumping();
    QTextCursor caret = m_current.text().textCursor();
    // The text may have shrunk since the offset was taken. characterCount() includes the closing
    // paragraph separator: "abc" counts 4 and its last caret position is 3.
    caret.setPosition(
        std::min(static_cast<int>(offset), m_current.document().text()->characterCount() - 1));
    // textCursor() gave a copy, so the caret moves only here. The move also reaches followCaret(),
    // which highlights the room.
    m_current.text().setTextCursor(caret);
    m_current.text().ensureCursorVisible();
    m_current.text().setFocus();
}

void ZoneMapDock::showLayer(int layer)
{
    const std::size_t layers = m_view->drawing().layers.size();
    if (!m_zone || layers == 0) {
        m_layerLabel->setText(m_zone ? tr("%1: no rooms").arg(m_title) : QString());
        return;
    }
    if (layers == 1)
        m_layerLabel->setText(m_title);
    else
        m_layerLabel->setText(
            tr("%1, layer %2 (PgUp, PgDn: %3 layers)").arg(m_title).arg(layer).arg(layers));
    // The label can be cut by a narrow dock; the tooltip gives the text whole.
    m_layerLabel->setToolTip(m_layerLabel->text());
}

} // namespace tessary
