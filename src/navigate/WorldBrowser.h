#pragma once

#include <QDockWidget>

#include <QTimer>
#include <map>
#include <memory>

class QLineEdit;
class QModelIndex;
class QTreeView;

namespace tessary {

class Navigator;
struct CheckOutcome;
class TextArea;
class WorldModel;
class WorldTreeModel;

// The world browser: the world as a tree of zones (number, name, range), in
// each its rooms, mobiles, objects and shops with vnum and name; a filter
// box (Down goes into the tree at its first record, Enter opens that
// record); the record under the caret selected as the caret moves; a double
// click or Enter opens a record. The tree is built on a worker thread from
// the document's records as they stand and the world folder as last read,
// again after edits, a change on disk, or the filter.
class WorldBrowser : public QDockWidget {
    Q_OBJECT
public:
    WorldBrowser(Navigator& navigator, QWidget* parent = nullptr);
    ~WorldBrowser() override;

    // Whether a tree is being built.
    bool isBuilding() const { return m_building; }

signals:
    // A tree built is shown.
    void treeShown();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Delivery;

    void build();
    void showTree(quint64 generation, std::shared_ptr<void> tree);
    void followCaret();
    // Marks the records the last check of the document in front found
    // problems in.
    void showProblems();
    // Keeps the last check of the document whose world model is `model`.
    void keepChecksOf(WorldModel* model);
    void open(const QModelIndex& index);
    // The first record the tree shows: of the first zone with one.
    QModelIndex firstRecord() const;
    // Enter in the filter: the first record of the tree the filter makes.
    void openFirstRecord();

    Navigator& m_navigator;
    WorldTreeModel* m_tree = nullptr;
    QLineEdit* m_filter = nullptr;
    QTreeView* m_view = nullptr;
    QTimer m_later; // edits and filter keys are built for once they pause
    std::shared_ptr<Delivery> m_delivery;
    quint64 m_generation = 0;
    bool m_building = false;
    bool m_stale = true;          // changed while hidden
    bool m_openWhenShown = false; // Enter came before the filter's tree
    // Each open document's last check, by its world model.
    std::map<const WorldModel*, std::shared_ptr<const CheckOutcome>> m_checks;
};

} // namespace tessary
