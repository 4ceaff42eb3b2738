#pragma once

#include "common/PickTables.h"

#include <QPointer>
#include <QString>

#include <map>
#include <string_view>

class QLineEdit;
class QWidget;

namespace tessary {

class FlagDialog;
class PickListDialog;
class SharedWindow;

// The pick-list and flag windows the record dialogs share, one per table,
// each created on its first use and then kept. An opener asks for a window
// by its table and names the field its routing value writes:
//     windows.open(spellListTable(), "2", valueField);
class SharedWindows {
public:
    explicit SharedWindows(QWidget* owner) : m_owner(owner) {}

    PickListDialog& window(const PickListTable& table);
    FlagDialog& window(const FlagTable& table);

    // Sets the window's `Which` (and, when given, its caption), names the
    // field for that value and shows the window modally; returns when it is
    // hidden again, its choice written.
    void open(const PickListTable& table, std::string_view which, QLineEdit* target,
              const QString& caption = {});
    void open(const FlagTable& table, std::string_view which, QLineEdit* target);

private:
    template <class Window, class Table>
    Window& created(const Table& table);

    QWidget* m_owner;
    std::map<const void*, QPointer<SharedWindow>> m_windows;
};

} // namespace tessary
