#pragma once

#include "world/ParsedRecord.h"

class QLineEdit;

namespace tessary {

class DocumentHost;

// Offers the next free vnum of `type` in a record dialog's vnum field,
// without changing what the field starts with: each time the dialog is
// shown, the field shows the vnum as a grey placeholder (while it is
// empty), and Ctrl+Space, or F4 when `f4` (a field with no picker of its
// own), fills it in.
void offerNextFreeVnum(QLineEdit* field, const DocumentHost& host, world::RecordType type,
                       bool f4 = true);

} // namespace tessary
