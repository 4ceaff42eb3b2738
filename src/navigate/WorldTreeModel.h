#pragma once

#include "navigate/RecordProblems.h"
#include "navigate/WorldTree.h"

#include <QAbstractItemModel>

#include <array>
#include <memory>
#include <vector>

namespace tessary {

namespace world {
struct ParsedWorld;
}

// The world browser's tree over a built WorldTree: zones, in each the kinds
// it has records of, in each its records. Nothing is made per row: a new
// tree takes its place in one step, however large.
class WorldTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    // The tree and the world it was built from (its places are that world's).
    void setTree(navigate::WorldTree tree, std::shared_ptr<const world::ParsedWorld> world);
    const navigate::WorldTree& tree() const { return m_tree; }
    const world::ParsedWorld* world() const { return m_world.get(); }
    // The problems of the last check, shown on their zones' and records' rows.
    void setProblems(navigate::RecordProblems problems);

    // The "#" line of the zone or record of a row; none for a kind's row.
    std::optional<navigate::Place> placeOf(const QModelIndex& index) const;
    // The row of a record; invalid when the tree does not hold it.
    QModelIndex indexOf(world::RecordType type, int vnum) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // A row's internal id: 0 a zone; even, a kind of zone (id - 2) / 2;
    // odd, a record of kind k of zone z, v = (id - 3) / 2 = z * 4 + k.
    static quintptr kindId(std::size_t zone) { return (zone << 1) + 2; }
    static quintptr recordId(std::size_t zone, std::size_t kind)
    {
        return (((zone << 2) | kind) << 1) + 3;
    }

    // The problems of the row's zone or record; null when it has none.
    const navigate::RecordProblem* problemsOf(const QModelIndex& index) const;
    // The worst problem of a row and of the rows under it.
    enum class Mark : unsigned char { None, Warning, Error };
    Mark markOf(const QModelIndex& index) const;
    // Finds the marks of the zones' and kinds' rows from their records'.
    void markRows();

    navigate::WorldTree m_tree;
    navigate::RecordProblems m_problems;
    std::shared_ptr<const world::ParsedWorld> m_world;
    // Per zone, the kinds it has records of (their place in kTreeKinds).
    std::vector<std::vector<std::size_t>> m_kinds;
    // Per zone, the mark of each kind's row (by its place in kTreeKinds)
    // and, last, the zone's own row.
    std::vector<std::array<Mark, navigate::kTreeKinds.size() + 1>> m_marks;
};

} // namespace tessary
