#pragma once

#include "mobiles/AddMobS.h"

#include <array>

namespace tessary {

// Add > Mobile > Type E...: the type S fields and the eight extra fields of
// a type E mobile (bare-hand attack and abilities), each a "Keyword: value"
// line of the record when it is not 0. The caption "Bare Hand Attack:" opens
// the attack types window.
class AddMobE : public AddMobS {
    Q_OBJECT
public:
    AddMobE(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
            QWidget* parent = nullptr);

    MobileFields fields() const override;
    // A mobile of type S sets every extra field empty.
    void setFields(const MobileFields& fields) override;

private:
    void layOut();

    std::array<QLineEdit*, kExtraFieldCount> m_extras{};
};

} // namespace tessary
