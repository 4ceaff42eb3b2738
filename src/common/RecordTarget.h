#pragma once

#include <QString>

#include <functional>
#include <string_view>

namespace tessary {

// Where a record dialog's Add button puts the record it builds. Without a
// `put`, at the document's insertion point, the button reading "&Add"; an
// edit of a record that exists gives its own (the record's place, "&Replace";
// just after the record for a copy).
struct RecordTarget {
    QString caption;
    std::function<void(std::string_view record)> put;
};

} // namespace tessary
