#pragma once

#include "navigate/RecordSearch.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace tessary {

class Navigator;

// Go to Record...: a vnum or words of a name typed in, the matching records
// of the world listed as one types (kind, vnum, name, file), best first;
// Enter goes to the chosen one.
class GoToRecord : public QDialog {
    Q_OBJECT
public:
    GoToRecord(Navigator& navigator, QWidget* parent = nullptr);

    // At most this many matches are listed.
    static constexpr std::size_t kShown = 200;

    // Takes the world's records as they are now, and asks.
    void ask();
    // Takes the world's records as they are now, the box emptied.
    void load();
    std::size_t recordCount() const { return m_search.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMatches();
    void goToChosen();

    Navigator& m_navigator;
    navigate::RecordSearch m_search;
    std::vector<std::size_t> m_matches;
    QLineEdit* m_query = nullptr;
    QTreeWidget* m_list = nullptr;
};

} // namespace tessary
