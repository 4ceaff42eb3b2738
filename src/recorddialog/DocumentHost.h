#pragma once

#include "world/ParsedRecord.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tessary {

// What a record dialog may do to the main window's document.
// An exit of another room of the document, for a room dialog's way back.
struct RoomSide {
    bool inDocument = false;   // the room is a record of the open document
    std::optional<int> exitTo; // where its exit in the asked direction leads, if it has one
};

// An exit block to add to a room of the document: the room's vnum and the
// block's bytes (lines ending CR LF).
struct AddedExit {
    int room = 0;
    std::string block;
};

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // Inserts a record (world-file bytes) at the insertion point, or in front
    // of the selection, as one edit.
    virtual void insertRecord(std::string_view record) = 0;

    // Replaces the whole document, sets the window title, and puts the caret
    // at the end; used by the new zone dialog.
    virtual void replaceDocument(std::string_view bytes) = 0;
    virtual void setDocumentTitle(const QString& title) = 0;
    virtual void moveCaretToEnd() = 0;

    // What a record is checked for before it goes in: the name of the
    // server the document is checked for ("3.0", "3.1"), and whether its
    // line ends are CR LF.
    virtual std::string_view checkServerName() const { return "3.0"; }
    virtual bool crLfLineEnds() const { return true; }
    // Asks whether to add a record the server would stop at (`problems`
    // says why); true to add it.
    virtual bool addAnyway(QWidget* /*dialog*/, const QString& /*problems*/) { return true; }

    // The vnum a new record of `type` would best take: the lowest one free
    // in the zone around the insertion point; none when nothing is known.
    // Room `room` of the open document and its exit in `direction` (the
    // number after "D"); not in the document when nothing is known.
    virtual RoomSide roomSide(int room, int direction) const
    {
        (void)room;
        (void)direction;
        return {};
    }

    // insertRecord, and each of `exits` into its room (after the room's
    // exits, before its extra descriptions and "S"), all as one edit.
    virtual void insertRecordWithExits(std::string_view record, std::vector<AddedExit> exits)
    {
        (void)exits;
        insertRecord(record);
    }

    // Puts `record` in place of the characters [position, position +
    // length) and each of `exits` into its room, all as one edit. Only a
    // host whose roomSide finds rooms is asked.
    virtual void putRecordWithExits(int position, int length, std::string_view record,
                                    std::vector<AddedExit> exits)
    {
        (void)position;
        (void)length;
        (void)record;
        (void)exits;
    }

    // Tells the builder `message` (the main window's status bar).
    virtual void tell(const QString& message) { (void)message; }

    virtual std::optional<int> nextFreeVnum(world::RecordType type) const
    {
        (void)type;
        return std::nullopt;
    }
};

} // namespace tessary
