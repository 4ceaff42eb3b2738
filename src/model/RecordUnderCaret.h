#pragma once

#include <QLabel>

namespace tessary {

class TextArea;
class WorldModel;

// The status bar's "Room 3001: The Temple of Midgaard": the kind, vnum and
// name of the record the caret stands in, following the caret and the edits.
class RecordUnderCaret : public QLabel {
    Q_OBJECT
public:
    RecordUnderCaret(TextArea& text, const WorldModel& model, QWidget* parent);

    // What the label says of the record at `position`.
    QString describe(int position) const;

private:
    void showRecord();

    TextArea& m_text;
    const WorldModel& m_model;
};

} // namespace tessary
