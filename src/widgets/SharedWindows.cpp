/*
 * Keeps the dialogs in one map keyed by the address of their table, so two equal tables at
 * different addresses get separate windows. Each open() gets the window through window() and hands
 * the field on to openFor().
 */
#include "widgets/SharedWindows.h"

#include "widgets/FlagDialog.h"
#include "widgets/PickListDialog.h"

namespace tessary {

template <class Window, class Table>
Window& SharedWindows::created(const Table& table)
{
    // The slot is null for a new key and also after Qt has destroyed the window, so either case
    // builds one.
    QPointer<SharedWindow>& slot = m_windows[&table];
    if (!slot)
        slot = new Window(table, m_owner);
    return static_cast<Window&>(*slot);
}

PickListDialog& SharedWindows::window(const PickListTable& table)
{
    return created<PickListDialog>(table);
}

FlagDialog& SharedWindows::window(const FlagTable& table)
{
    return created<FlagDialog>(table);
}

void SharedWindows::open(const PickListTable& table, std::string_view which, QLineEdit* target,
                         const QString& caption)
{
    PickListDialog& w = window(table);
    if (!caption.isEmpty())
        w.setWindowTitle(caption);
    w.openFor(which, target);
}

void SharedWindows::open(const FlagTable& table, std::string_view which, QLineEdit* target)
{
    window(table).openFor(which, target);
}

} // namespace tessary
