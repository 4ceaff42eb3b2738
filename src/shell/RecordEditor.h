#pragma once

#include "recorddialog/DocumentHost.h"
#include "world/RecordSplice.h"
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
// the record's place (its Add button reads "&Replace"), as one edit that
// changes only the bytes of the fields whose values changed (spliceRecord);
// Clone's, built whole, offers the next free vnum above the record's in its
// zone and puts the copy where its number belongs in the file. A record the
// checker finds an error in is not opened (the status bar says why and
// where); one of which the dialog cannot hold a part (its Replace would
// change it though the builder changes nothing) is opened only once the
// builder has seen which lines would change. A double click on a record's
// "#" line edits it too.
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
    void open(Mode mode);
    void update();
    // Puts Clone's copy `built` of a record of `type` (and its way-back
    // `exits`) where its number belongs; a zone command's copy at `after`.
    void addCopy(world::RecordType type, int after, std::string_view built,
                 std::vector<AddedExit> exits);
    // Puts the caret at `position` (the start of a record put in).
    void putCaretAt(int position);
    // How Replace writes a flag field whose flags changed.
    ChangedFlags changedFlags() const;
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
    QAction* m_flagsAsLetters = nullptr; // a changed flag field is written in letters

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
