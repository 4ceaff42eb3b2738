#pragma once

#include "recorddialog/DocumentHost.h"

#include <QString>

#include <functional>
#include <string_view>
#include <vector>

namespace tessary {

// Where a record dialog's Add button puts the record it builds. Without a
// `put`, at the document's insertion point, the button reading "&Add"; an
// edit of a record that exists gives its own (the record's place, "&Replace";
// just after the record for a copy).
struct RecordTarget {
    QString caption;
    std::function<void(std::string_view record)> put;
    // `put` with exits to add to other rooms of the document, in the same
    // edit (a room dialog's way back); none when the target takes none.
    std::function<void(std::string_view record, std::vector<AddedExit> exits)> putWithExits;
    // The record as `put` writes it, for the check before it goes in (an
    // edit changes only the fields changed); the dialog's record when empty.
    std::function<std::string()> written{};
};

} // namespace tessary
