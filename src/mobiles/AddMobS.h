#pragma once

#include "mobiles/MobileRecord.h"
#include "recorddialog/RecordAddCheck.h"
#include "recorddialog/RecordTarget.h"
#include "widgets/ModalWindow.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessary {

class DocumentHost;
class PlatformDialogs;
class SharedWindows;
struct ChoicePrompt;
struct FlagTable;

// Add > Mobile > Type S...: the fields of one type S mobile. The captions
// "Action BV:" and "Affection BV:" open the mobile flag windows; the position
// and sex captions ask for a number with an input prompt that lists the
// choices. Add inserts the record into the document; Add and Cancel both
// leave the window reset. The type E dialog extends this one.
class AddMobS : public ModalWindow {
    Q_OBJECT
public:
    AddMobS(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
            QWidget* parent = nullptr);

    // Empties every field (setFields of MobileFields{}). Experience and Sex, normalised at every
    // change, thereby become 0 when they held text.
    void ClearFields();

    // Every control as the record's fields.
    virtual MobileFields fields() const;
    // The mirror of fields(): the controls show `fields`; what they do not
    // show is kept for fields() to hand back.
    virtual void setFields(const MobileFields& fields);

    // Where Add puts the record (see RecordTarget); until the next call.
    void setTarget(RecordTarget target);

protected:
    // The controls of a mobile dialog, not yet laid out; `which` is the
    // routing value by which the flag windows write back into this dialog.
    AddMobS(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
            const QString& name, const QString& title, std::string_view which, QWidget* parent);

    // A one-line field `characters` wide (0: a description line, as wide as
    // the window) with its caption, both kept for laying out; with `clicked`,
    // a click on the caption runs it. ClearFields empties every such field.
    QLineEdit* addField(const QString& name, const QString& caption, int characters,
                        std::function<void()> clicked = {});
    QLabel* captionOf(QWidget* field) const { return m_captions.at(field); }

    // The five description rows, "&Add" and "&Cancel" beside the virtual
    // number.
    QLayout* descriptionRows();
    // Puts the field and its caption into row `row` of `grid`, the caption in
    // column `column`, the field in the next.
    void placeRow(QGridLayout* grid, int row, int column, QWidget* field);
    // The hint above the dice fields.
    QLabel* diceHint();
    void setKeyboardOrder(const std::vector<QWidget*>& order);

    void showEvent(QShowEvent* event) override;

    // The one-line texts: each control and the field it holds.
    struct TextControl {
        QLineEdit* control;
        std::string MobileFields::*field;
    };
    std::vector<TextControl> textControls() const;

    QLineEdit* m_virtualNumber;
    QLineEdit* m_aliasList;
    QLineEdit* m_shortDesc;
    QLineEdit* m_longDesc;
    QPlainTextEdit* m_detailedDesc;
    QLineEdit* m_actionBV;
    QLineEdit* m_affectionBV;
    QLineEdit* m_alignment;
    QLineEdit* m_level;
    QLineEdit* m_thac0;
    QLineEdit* m_armorClass;
    QLineEdit* m_maxHitPoints;
    QLineEdit* m_bareHandDamage;
    QLineEdit* m_gold;
    QLineEdit* m_experience;
    QLineEdit* m_loadPosition;
    QLineEdit* m_defaultPosition;
    QLineEdit* m_sex;
    QPushButton* m_ok;
    QPushButton* m_cancel;

    SharedWindows& m_windows;

private:
    void layOut();
    void openFlags(const FlagTable& table, QLineEdit* field);
    void askChoice(const ChoicePrompt& prompt, QLineEdit* field);
    void addClicked();
    void cancelClicked();

    DocumentHost& m_document;
    PlatformDialogs& m_dialogs;
    std::string m_which;
    std::map<QWidget*, QLabel*> m_captions;
    std::vector<QLineEdit*> m_fields;
    MobileFields m_hidden; // what the controls do not show of the mobile set
    RecordTarget m_target;

protected:
    // The checker on the record Add is about to insert.
    RecordAddCheck m_addCheck;
};

} // namespace tessary
