#pragma once

#include "common/PickTables.h"
#include "widgets/ModalWindow.h"

#include <QLineEdit>
#include <QPointer>

#include <map>
#include <string>
#include <string_view>

class QLabel;

namespace tessary {

// A pick-list or flag window that several record dialogs share. Its routing
// value `Which` (a hidden label) says which field a choice is written into:
// the opener sets it and names the field for it at each opening. The window
// keeps `Which` while hidden; the next opener overwrites it.
class SharedWindow : public ModalWindow {
    Q_OBJECT
public:
    // Sets `Which`, names the field that value writes, and shows the window
    // modally; returns once it is hidden again.
    void openFor(std::string_view which, QLineEdit* target);

    QString which() const;
    void setWhich(std::string_view which);

protected:
    SharedWindow(std::string_view name, std::string_view caption, const Routing& routing,
                 QWidget* parent);

    // The field a choice is written into now: the one named for `Which`, or
    // none when the routing gives `Which` no field.
    QLineEdit* target() const;

    // A fixed border fits the window to its layout; a sizable one can grow.
    void setBorder(Border border);

private:
    const Routing& m_routing;
    QLabel* m_which;
    std::map<std::string, QPointer<QLineEdit>, std::less<>> m_targets;
    QPointer<QLineEdit> m_otherTarget;
};

} // namespace tessary
