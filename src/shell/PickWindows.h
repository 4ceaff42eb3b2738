#pragma once

class QWidget;

namespace tessary {

class FlagDialog;
class PickListDialog;

// The pick-list and flag windows that more than one record dialog uses, each
// created on its first use and then kept. Every opener registers its target
// fields with a window (setTarget) when the opener is created.
class PickWindows {
public:
    explicit PickWindows(QWidget* owner) : m_owner(owner) {}

    PickListDialog& liquidTypes();
    PickListDialog& weaponTypes();
    PickListDialog& spellList();
    PickListDialog& whereFlag();
    FlagDialog& containerFlags();
    PickListDialog& exits();
    PickListDialog& doorState();

private:
    QWidget* m_owner;
    PickListDialog* m_liquidTypes = nullptr;
    PickListDialog* m_weaponTypes = nullptr;
    PickListDialog* m_spellList = nullptr;
    PickListDialog* m_whereFlag = nullptr;
    FlagDialog* m_containerFlags = nullptr;
    PickListDialog* m_exits = nullptr;
    PickListDialog* m_doorState = nullptr;
};

} // namespace tessary
