#pragma once

#include <QLabel>

namespace tessary {

class CurrentDocument;

// The status bar's "Room 3001: The Temple of Midgaard": the kind, vnum and
// name of the record the caret stands in, following the caret and the edits.
class RecordUnderCaret : public QLabel {
    Q_OBJECT
public:
    explicit RecordUnderCaret(CurrentDocument& current, QWidget* parent);

    // What the label says of the record at `position`.
    QString describe(int position) const;

private:
    void showRecord();

    CurrentDocument& m_current;
};

} // namespace tessary
