#pragma once

#include "navigate/NavigationHistory.h"
#include "navigate/RecordLinks.h"
#include "navigate/RecordSearch.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tessary {

class CurrentDocument;
class Document;
class TextArea;
class WorldModel;

namespace world {
struct ParsedWorld;
}

// A place to go to: a character of the open document (no path) or of
// another file of the world, as that file's text counts its characters.
struct GoToTarget {
    QString path; // empty: the open document
    int position = 0;
};

// A reference as the references list shows it.
struct ListedReference {
    QString file; // as the world folder names it: "wld/30.wld"
    int line = 0;
    QString role; // "exit north from 3001"
    GoToTarget target;
};

// The references to one record.
struct ReferenceList {
    world::RecordType type = world::RecordType::Room;
    int vnum = 0;
    std::vector<ListedReference> references;
    int files = 0;
    QString summary; // "Room 3001: 12 references in 4 files"
};

// Finds the records the numbers of the current document name, and what names a
// record, in the document's records as they stand and in the rest of its
// world folder; Ctrl+click on a number goes to its record and a tooltip
// over one says what it names.
class Navigator : public QObject {
    Q_OBJECT
public:
    explicit Navigator(CurrentDocument& current, QObject* parent = nullptr);
    ~Navigator() override;

    // Go to Definition on the number at `position` of the text; false (and
    // a message) when it names nothing or is no number.
    bool goToDefinitionAt(int position);
    bool goToDefinition();
    // The references to the record the number at `position` names, or to the
    // record `position` stands in; none off every record.
    std::optional<ReferenceList> referencesAt(int position);
    ReferenceList referencesTo(world::RecordType type, int vnum);
    // What the tooltip over the number at `position` says; empty off a number.
    QString describeNumberAt(int position);
    // Where the record's "#" line is; none when the world has no such record.
    std::optional<GoToTarget> definitionOf(world::RecordType type, int vnum);
    // The name of the record as its file has it, if there is such a record.
    std::optional<QString> nameOf(world::RecordType type, int vnum);

    // Jumps to `target`; Go > Back comes back to where the caret was.
    void goTo(const GoToTarget& target);
    // A jump made elsewhere (the zone map) is about to leave the caret's
    // place: Go > Back comes back to it.
    void rememberPlace();
    // Go > Back and Go > Forward; false where there is no place to go to.
    bool goBack();
    bool goForward();
    const navigate::NavigationHistory& history() const { return m_history; }
    // Where a place of the records last looked in is, and its file's name.
    GoToTarget targetOf(const navigate::Place& place);
    // Where a place of `world` (null: the document alone) is.
    static GoToTarget targetIn(const world::ParsedWorld* world, const navigate::Place& place);
    QString fileNameOf(const navigate::Place& place) const;
    // Where a record Go to Record found is, and its file's name, as the
    // last recordSearch found it.
    GoToTarget targetOf(const navigate::SearchEntry& entry);
    QString fileNameOf(const navigate::SearchEntry& entry) const;
    // Every record of the document and the world, for Go to Record.
    navigate::RecordSearch recordSearch();

    // The document's file as the world names it ("wld/30.wld").
    QString documentFileName() const;
    // A file's name as the world names it, or its name alone outside it.
    QString nameInWorld(const QString& path) const;

    CurrentDocument& current() const { return m_current; }

signals:
    // A word for the status bar.
    void message(const QString& text);
    // The target lies in another file than the open document's.
    void openRequested(const QString& path, int position);
    // Back or Forward can go somewhere, or no longer.
    void historyChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    navigate::Records records();
    navigate::CaretPlace caretPlace() const;
    // Puts the caret at `target` without remembering where it was.
    void show(const GoToTarget& target);
    void showPlace(const navigate::CaretPlace& place);
    // The record's "#" line in another document open in the window, as its
    // text stands (edits not yet saved included).
    std::optional<GoToTarget> definitionInOpenDocuments(world::RecordType type, int vnum) const;
    // Where a definition found is: in the document, else in another open
    // document before its file as the world read it.
    std::optional<GoToTarget> targetOfDefinition(const std::optional<navigate::Definition>& found,
                                                 world::RecordType type, int vnum);
    QString fileNameOf(std::size_t file) const;
    QString pathOf(std::size_t file) const;

    CurrentDocument& m_current;
    // The current text area's, where the tooltips and clicks come.
    QPointer<QWidget> m_viewport;
    // The world the records were last looked for in: its document file
    // found once.
    std::shared_ptr<const world::ParsedWorld> m_world;
    // The world and document name the document's file was last found for.
    // The files of the other documents open in the window, as the last
    // record search numbered them (Place::other).
    QStringList m_otherPaths;
    navigate::NavigationHistory m_history;
};

} // namespace tessary
