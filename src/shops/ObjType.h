#pragma once

#include "widgets/ModalWindow.h"

#include <string_view>

class QPushButton;

namespace tessary {

class OptionGroup;

// "Object Type": one option per object type; "&Add to Buying List" hands the
// server's name of the selected type to the shop dialog. The window keeps the
// choice last added between openings; Cancel puts back the one it opened with. Unlike the other
// pick windows it can be resized and closed from its title bar; closed there it writes nothing and
// is discarded, so the next opening starts anew at "Light".
class ObjType : public ModalWindow {
    Q_OBJECT
public:
    explicit ObjType(QWidget* parent = nullptr);

    // The server's name of the selected type ("LIGHT" ... "LIQ CONTAINER" ...).
    std::string_view selectedName() const;

signals:
    // Ok was pressed, the window is hidden: the name for the buying list.
    void chosen(const QString& typeName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okClicked();
    void cancelClicked();

    OptionGroup* m_types;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_atOpening = 0; // the choice when the window was shown
};

} // namespace tessary
