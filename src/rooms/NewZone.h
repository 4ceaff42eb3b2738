#pragma once

#include "recorddialog/RecordTarget.h"
#include "rooms/ZoneHeader.h"
#include "widgets/ModalWindow.h"

class QLineEdit;
class QPushButton;

namespace tessary {

class ClickableLabel;
class DocumentHost;
class PlatformDialogs;

// The second half of File > New > Zone: collects the zone header, which
// File > New then writes as the whole new document. Cancel (Esc, the title
// bar's close) leaves with no new document.
class NewZone : public ModalWindow {
    Q_OBJECT
public:
    NewZone(DocumentHost& document, PlatformDialogs& dialogs, QWidget* parent = nullptr);

    // Empties every field (setFields of ZoneHeaderFields{}).
    void ClearFields();

    // The header's fields as the controls hold them, and the mirror.
    ZoneHeaderFields fields() const;
    void setFields(const ZoneHeaderFields& fields);

    // With a `put`, Continue hands it the header built and empties the
    // fields, instead of leaving it to writeHeader (see RecordTarget).
    void setTarget(RecordTarget target);

    // Shows the window modally; true when it was left through Continue.
    bool askHeader();
    // Writes the header collected as the whole document (its title, the
    // caret at its end) and empties the fields.
    void writeHeader();

private:
    void virtualNumberEntered();
    void askResetMode();
    void leave(bool continued);

    DocumentHost& m_document;
    PlatformDialogs& m_dialogs;
    QLineEdit* m_virtualNumber;
    QLineEdit* m_zoneName;
    QLineEdit* m_topRoomNumber;
    QLineEdit* m_lifeSpan;
    QLineEdit* m_resetMode;
    ClickableLabel* m_resetModeLabel;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_continued = false;
    ZoneHeaderFields m_hidden; // what the controls do not show of the header set
    RecordTarget m_target;
};

} // namespace tessary
