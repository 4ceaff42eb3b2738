#pragma once

#include <QLabel>

class QStatusBar;

namespace tessary {

class CurrentDocument;

// The status bar's "Room 3001: The Temple of Midgaard": the kind, vnum and
// name of the record the caret stands in, following the caret and the edits.
// It stands aside while the status bar shows a message, which would be cut
// short otherwise, and takes no more than a share of the bar's width.
class RecordUnderCaret : public QLabel {
    Q_OBJECT
public:
    RecordUnderCaret(CurrentDocument& current, QStatusBar& bar);

    // What the label says of the record at `position`.
    QString describe(int position) const;

private:
    void showRecord();

    CurrentDocument& m_current;
};

} // namespace tessary
