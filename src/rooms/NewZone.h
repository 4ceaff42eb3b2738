#pragma once

#include "common/ModalWindow.h"

class QLineEdit;
class QPushButton;

namespace tessary {

class ClickableLabel;
class DocumentHost;
class PlatformDialogs;

// The second half of File > New > Zone: collects the zone header and writes
// it as the whole document. It has no Cancel; Continue is the way out.
class NewZone : public ModalWindow {
    Q_OBJECT
public:
    NewZone(DocumentHost& document, PlatformDialogs& dialogs, QWidget* parent = nullptr);

    void ClearFields();

private:
    void virtualNumberEntered();
    void askResetMode();
    void continueClicked();

    DocumentHost& m_document;
    PlatformDialogs& m_dialogs;
    QLineEdit* m_virtualNumber;
    QLineEdit* m_zoneName;
    QLineEdit* m_topRoomNumber;
    QLineEdit* m_lifeSpan;
    QLineEdit* m_resetMode;
    ClickableLabel* m_resetModeLabel;
    QPushButton* m_ok;
};

} // namespace tessary
