/*
 * Presents a built WorldTree to Qt's views as three levels: zones, the kinds of record in them,
 * and the records. No node objects exist; an index carries its zone and kind packed in the
 * internal id, and each method unpacks that to reach the tree. A new tree or a new set of problems
 * recomputes the marks of the upper rows, which data then turns into icons. Indexes are only good
 * for the tree they were made from, as ids and rows are used on it without a range check.
 */
#include "navigate/WorldTreeModel.h"

#include "common/ByteCodec.h"

#include <QApplication>
#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace tessary {

namespace {

QString textOf(const std::string& bytes)
{
    return QString::fromStdU16String(bytecodec::decode(bytes, LineEnd::Lf));
}

// "2 errors, 1 warning: <the first>".
QString problemText(const navigate::RecordProblem& problem)
{
    QStringList counts;
    // A count of zero is left out, so a record with warnings alone does not mention errors.
    if (problem.errors > 0)
        counts << (problem.errors == 1 ? WorldTreeModel::tr("1 error")
                                       : WorldTreeModel::tr("%1 errors").arg(problem.errors));
    if (problem.warnings > 0)
        counts << (problem.warnings == 1 ? WorldTreeModel::tr("1 warning")
                                         : WorldTreeModel::tr("%1 warnings").arg(problem.warnings));
    return WorldTreeModel::tr("%1: %2").arg(counts.join(QStringLiteral(", ")),
                                            QString::fromStdString(problem.first));
}

} // namespace

void WorldTreeModel::setProblems(navigate::RecordProblems problems)
{
    // The problems are kept apart from the tree, so they outlast a later setTree, which marks its
    // new rows from them.
    m_problems = std::move(problems);
    markRows();
    // Every row may have gained or lost its mark: the views ask again.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

// The index must be valid, as an invalid one has id 0 too and would pass for a zone. A kind's row
// has no problems of its own and gives null.
const navigate::RecordProblem* WorldTreeModel::problemsOf(const QModelIndex& index) const
{
    const quintptr id = index.internalId();
    const auto row = static_cast<std::size_t>(index.row());
    if (id == 0) {
        const navigate::TreeZone& zone = m_tree.zones[row];
        return zone.vnum < 0 ? nullptr : m_problems.find(world::RecordType::Zone, zone.vnum);
    }
    if (id % 2 == 0)
        return nullptr;
    // Undoes recordId: for kind 1 of zone 2 the id is ((2 * 4 + 1) * 2) + 3 = 21, and back again
    // (21 - 3) / 2 = 9, of which 9 >> 2 is zone 2 and 9 & 3 is kind 1. Two bits hold the kind, so
    // there is room for four.
    const std::size_t v = (id - 3) >> 1;
    const navigate::TreeRecord& record = m_tree.zones[v >> 2].records[v & 3][row];
    return m_problems.find(record.type, record.vnum);
}

// Works upwards: a kind takes the worst mark of its records, and a zone the worst of its own
// record and its kinds. std::max does this because the values of Mark run from None to Error. Only
// records in the tree count, so one hidden by the filter does not mark its zone.
void WorldTreeModel::markRows()
{
    const auto markOfProblem = [](const navigate::RecordProblem* problem) {
        if (!problem)
            return Mark::None;
        return problem->errors > 0 ? Mark::Error : Mark::Warning;
    };
    // Each new slot starts as None, which is why an empty set of problems can stop right after
    // this.
    m_marks.assign(m_tree.zones.size(), {});
    if (m_problems.empty())
        return;
    for (std::size_t z = 0; z < m_tree.zones.size(); ++z) {
        const navigate::TreeZone& zone = m_tree.zones[z];
        auto& marks = m_marks[z];
        Mark& whole = marks.back();
        // The branch for records outside every zone has no zone record to look up, but still takes
        // the marks of its kinds.
        if (zone.vnum >= 0)
            whole = markOfProblem(m_problems.find(world::RecordType::Zone, zone.vnum));
        for (std::size_t k = 0; k < navigate::kTreeKinds.size(); ++k) {
            for (const navigate::TreeRecord& record : zone.records[k])
                marks[k] =
                    std::max(marks[k], markOfProblem(m_problems.find(record.type, record.vnum)));
            whole = std::max(whole, marks[k]);
        }
    }
}

// Zone and kind rows read the marks markRows stored, so painting a closed branch does not walk its
// records. A record's own mark is looked up on the spot.
WorldTreeModel::Mark WorldTreeModel::markOf(const QModelIndex& index) const
{
    const quintptr id = index.internalId();
    const auto row = static_cast<std::size_t>(index.row());
    if (id == 0)
        return m_marks[row].back();
    if (id % 2 == 0) {
        const std::size_t zone = (id - 2) >> 1;
        // A kind's row number is not its place in kTreeKinds, so it goes through m_kinds first.
        return m_marks[zone][m_kinds[zone][row]];
    }
    const navigate::RecordProblem* problem = problemsOf(index);
    if (!problem)
        return Mark::None;
    return problem->errors > 0 ? Mark::Error : Mark::Warning;
}

// The tree, the kinds and the marks all have to be in place before endResetModel, as the views ask
// for rows again from then on. Indexes taken before the reset must not be used after it.
void WorldTreeModel::setTree(navigate::WorldTree tree,
                             std::shared_ptr<const world::ParsedWorld> world)
{
    beginResetModel();
    m_tree = std::move(tree);
    m_world = std::move(world);
    // A kind without records gets no row. A zone with only mobiles and shops has {1, 3} here, so
    // its second row is kind 3.
    m_kinds.assign(m_tree.zones.size(), {});
    for (std::size_t z = 0; z < m_tree.zones.size(); ++z)
        for (std::size_t k = 0; k < navigate::kTreeKinds.size(); ++k)
            if (!m_tree.zones[z].records[k].empty())
                m_kinds[z].push_back(k);
    markRows();
    endResetModel();
}

QModelIndex WorldTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0)
        return {};
    const auto r = static_cast<std::size_t>(row);
    // The id of a zone's row is 0 and its row is the zone's position. The explicit quintptr picks
    // the integer overload of createIndex, where a plain 0 could also be taken as a pointer.
    if (!parent.isValid())
        return r < m_tree.zones.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    const quintptr id = parent.internalId();
    if (id == 0) {
        const auto zone = static_cast<std::size_t>(parent.row());
        return r < m_kinds[zone].size() ? createIndex(row, column, kindId(zone)) : QModelIndex();
    }
    if (id % 2 == 0) {
        const std::size_t zone = (id - 2) >> 1;
        const std::size_t kind = m_kinds[zone][static_cast<std::size_t>(parent.row())];
        return r < m_tree.zones[zone].records[kind].size()
                   ? createIndex(row, column, recordId(zone, kind))
                   : QModelIndex();
    }
    // A record's row has nothing under it.
    return {};
}

QModelIndex WorldTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    const quintptr id = child.internalId();
    if (id % 2 == 0)
        return createIndex(static_cast<int>((id - 2) >> 1), 0, quintptr(0));
    const std::size_t v = (id - 3) >> 1;
    const std::size_t zone = v >> 2;
    const std::size_t kind = v & 3;
    const auto& kinds = m_kinds[zone];
    // The kind's row has to be searched for, since empty kinds are left out: with kinds {1, 3},
    // kind 3 is row 1. The search succeeds because a record's index exists only where its kind has
    // records.
    const auto row = std::find(kinds.begin(), kinds.end(), kind) - kinds.begin();
    return createIndex(static_cast<int>(row), 0, kindId(zone));
}

int WorldTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_tree.zones.size());
    const quintptr id = parent.internalId();
    if (id == 0)
        return static_cast<int>(m_kinds[static_cast<std::size_t>(parent.row())].size());
    if (id % 2 == 0) {
        const std::size_t zone = (id - 2) >> 1;
        const std::size_t kind = m_kinds[zone][static_cast<std::size_t>(parent.row())];
        return static_cast<int>(m_tree.zones[zone].records[kind].size());
    }
    return 0;
}

int WorldTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant WorldTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DecorationRole) {
        // A zone's and a kind's row are marked for the records under them,
        // so that a problem shows with its branch closed.
        const Mark mark = markOf(index);
        if (mark == Mark::None)
            return {};
        return QApplication::style()->standardIcon(
            mark == Mark::Error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning);
    }
    // The tip repeats the row's text and adds the row's own problems beneath. A zone marked only
    // because of its records therefore shows no problem text.
    if (role == Qt::ToolTipRole) {
        const QString shown = data(index, Qt::DisplayRole).toString();
        const navigate::RecordProblem* problem = problemsOf(index);
        return problem ? shown + QLatin1Char('\n') + problemText(*problem) : shown;
    }
    if (role != Qt::DisplayRole)
        return {};
    const quintptr id = index.internalId();
    const auto row = static_cast<std::size_t>(index.row());
    if (id == 0) {
        const navigate::TreeZone& zone = m_tree.zones[row];
        if (zone.vnum < 0)
            return tr("Outside every zone");
        return tr("%1 %2 (%3-%4)")
            .arg(zone.vnum)
            .arg(textOf(zone.name))
            .arg(zone.bottom)
            .arg(zone.top);
    }
    if (id % 2 == 0) {
        const std::size_t zone = (id - 2) >> 1;
        const std::size_t kind = m_kinds[zone][row];
        // The number is of the records in the tree, so under a filter it counts those that are
        // left.
        return tr("%1 (%2)")
            .arg(QString::fromStdString(navigate::kindPlural(navigate::kTreeKinds[kind])))
            .arg(m_tree.zones[zone].records[kind].size());
    }
    const std::size_t v = (id - 3) >> 1;
    const navigate::TreeRecord& record = m_tree.zones[v >> 2].records[v & 3][row];
    if (record.type == world::RecordType::Shop)
        return tr("%1, keeper %2").arg(record.vnum).arg(textOf(record.name));
    return tr("%1 %2").arg(record.vnum).arg(textOf(record.name));
}

// The place belongs to the world handed over with the tree, and has to be read against that one.
// It is also empty for the branch of records outside every zone.
std::optional<navigate::Place> WorldTreeModel::placeOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return std::nullopt;
    const quintptr id = index.internalId();
    const auto row = static_cast<std::size_t>(index.row());
    if (id == 0)
        return m_tree.zones[row].place;
    if (id % 2 == 0)
        return std::nullopt;
    const std::size_t v = (id - 3) >> 1;
    return m_tree.zones[v >> 2].records[v & 3][row].place;
}

QModelIndex WorldTreeModel::indexOf(world::RecordType type, int vnum) const
{
    // A zone command has no row of its own, so its vnum is looked up among the zones and leads to
    // the zone's row.
    if (type == world::RecordType::Zone || type == world::RecordType::ZoneCommand) {
        for (std::size_t z = 0; z < m_tree.zones.size(); ++z)
            if (m_tree.zones[z].vnum == vnum)
                return createIndex(static_cast<int>(z), 0, quintptr(0));
        return {};
    }
    // A record the filter left out is not in the tree and gives an invalid index.
    const std::optional<navigate::WorldTree::Where> where = m_tree.find(type, vnum);
    if (!where)
        return {};
    return createIndex(static_cast<int>(where->row), 0, recordId(where->zone, where->kind));
}

} // namespace tessary
