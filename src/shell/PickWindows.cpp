/*
 * Hands out the shared windows through accessors that pass their own slot and table to created().
 * The first call builds the window and later calls return the same one, so the targets registered
 * with it are kept.
 */
#include "shell/PickWindows.h"

#include "common/FlagDialog.h"
#include "common/PickListDialog.h"
#include "objects/ObjectPickTables.h"
#include "rooms/ExitPickTables.h"

namespace tessary {

namespace {

// The slot is a reference to the member pointer, so the new window is stored in PickWindows itself
// and the next call finds it.
template <class Window, class Table>
Window& created(Window*& slot, const Table& table, QWidget* owner)
{
    if (!slot)
        slot = new Window(table, owner);
    return *slot;
}

} // namespace

PickListDialog& PickWindows::liquidTypes()
{
    return created(m_liquidTypes, liquidTypesTable(), m_owner);
}
PickListDialog& PickWindows::weaponTypes()
{
    return created(m_weaponTypes, weaponTypesTable(), m_owner);
}
PickListDialog& PickWindows::spellList()
{
    return created(m_spellList, spellListTable(), m_owner);
}
PickListDialog& PickWindows::whereFlag()
{
    return created(m_whereFlag, whereFlagTable(), m_owner);
}
FlagDialog& PickWindows::containerFlags()
{
    return created(m_containerFlags, containerFlagsTable(), m_owner);
}
PickListDialog& PickWindows::exits()
{
    return created(m_exits, exitsTable(), m_owner);
}
PickListDialog& PickWindows::doorState()
{
    return created(m_doorState, doorStateTable(), m_owner);
}

} // namespace tessary
