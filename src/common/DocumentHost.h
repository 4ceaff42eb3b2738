#pragma once

#include "world/ParsedRecord.h"

#include <QString>

#include <optional>

#include <string_view>

namespace tessary {

// What a record dialog may do to the main window's document.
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

    // The vnum a new record of `type` would best take: the lowest one free
    // in the zone around the insertion point; none when nothing is known.
    virtual std::optional<int> nextFreeVnum(world::RecordType type) const
    {
        (void)type;
        return std::nullopt;
    }
};

} // namespace tessary
