#pragma once

#include "document/FileKinds.h"
#include "recorddialog/DocumentHost.h"
#include "world/LiveRecords.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace tessary {

class CurrentDocument;
class Document;
class AddExtraDesc;
class AddMobE;
class AddMobS;
class AddObject;
class AddShop;
class AddZoneCmd;
class DocumentHost;
class NewZone;
class FormAddRoom;
class PlatformDialogs;
class SharedWindows;
class TextArea;
class WorldModel;

// Edit > Edit Record... and Clone Record...: the record under the caret (of
// the current document) in
// its dialog, filled from its text. Edit's dialog puts the rebuilt record in
// the record's place (its Add button reads "&Replace"), as one edit; Clone's
// offers the next free vnum above the record's in its zone and puts the copy
// where its number belongs in the file. A record the
// checker finds an error in is not opened (the status bar says why and
// where); one whose text the dialog would write otherwise though the builder
// changes nothing is opened only once the builder has seen which lines would
// change. A double click on a record's "#" line edits it too.
class RecordEditor : public QObject {
    Q_OBJECT
public:
    RecordEditor(QMainWindow& window, QMenu& editMenu, CurrentDocument& current, DocumentHost& host,
                 SharedWindows& windows, PlatformDialogs& dialogs);

    void editRecord();
    void cloneRecord();
    // Removes the record under the caret as one edit, asking first when
    // anything in the document or its world refers to it.
    void deleteRecord();

    struct Editing;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { Edit, Clone };
    struct Opened;
    void open(Mode mode);
    // The record under the caret at `position` read from the document as it
    // stands; none (the status bar says why) when it has an error or does
    // not read as one record.
    std::optional<Opened> readUnderCaret(const QString& command, FileKind kind, int position);
    // The dialog of the record, filled from it (for a copy, with the next
    // free vnum, and `afterLength` set to the characters of what follows its
    // own lines); none when no dialog edits it.
    std::optional<Editing> recordDialog(Mode mode, const Opened& opened, const QString& command,
                                        int& afterLength);
    // Points the dialog's Add at the bytes [editBegin, editEnd) of the
    // record, once the builder has seen what the dialog would write
    // otherwise; false when the builder chose not to open it.
    bool replaceInPlace(Editing& editing, const Opened& opened, std::size_t editBegin,
                        std::size_t editEnd, const QString& command);
    void update();
    // Puts Clone's copy `built` of a record of `type` (and its way-back
    // `exits`) where its number belongs; a zone command's copy at `after`.
    void addCopy(world::RecordType type, int after, std::string_view built,
                 std::vector<AddedExit> exits);
    // Puts the caret at `position` (the start of a record put in).
    void putCaretAt(int position);
    // Tells the builder on the status bar why a command did nothing.
    void tell(const QString& text);

    QMainWindow& m_window;

    CurrentDocument& m_current;
    DocumentHost& m_host;
    SharedWindows& m_windows;
    PlatformDialogs& m_dialogs;
    QAction* m_edit = nullptr;
    QAction* m_clone = nullptr;
    QAction* m_deleteRecord = nullptr;
    QPointer<FormAddRoom> m_room;
    QPointer<AddObject> m_object;
    QPointer<AddMobS> m_mobileS;
    QPointer<AddMobE> m_mobileE;
    QPointer<AddShop> m_shop;
    QPointer<AddZoneCmd> m_zoneCommand;
    QPointer<AddExtraDesc> m_extraDesc;
    QPointer<NewZone> m_zone;
};

} // namespace tessary
