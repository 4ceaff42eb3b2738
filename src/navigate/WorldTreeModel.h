#pragma once

#include "navigate/WorldTree.h"

#include <QAbstractItemModel>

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

    navigate::WorldTree m_tree;
    std::shared_ptr<const world::ParsedWorld> m_world;
    // Per zone, the kinds it has records of (their place in kTreeKinds).
    std::vector<std::vector<std::size_t>> m_kinds;
};

} // namespace tessary
