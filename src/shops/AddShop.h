#pragma once

#include "recorddialog/RecordAddCheck.h"
#include "recorddialog/RecordTarget.h"
#include "shops/ShopRecord.h"
#include "widgets/ModalWindow.h"

#include <QPointer>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tessary {

class DocumentHost;
class ObjType;
class PlatformDialogs;
class SharedWindows;

// Add > Shop...: one shop of a shop file. Enter in an entry field adds its
// text to the list below it (sorted, no duplicates) and leaves the text
// selected; a double click, or Delete, removes an entry. "Item Type:" opens the object type window,
// "Shop BV:" and "With Who BV:" the flag windows, "Temper:" a prompt. Add inserts the record into
// the document; Add and Cancel both leave the window reset.
class AddShop : public ModalWindow {
    Q_OBJECT
public:
    AddShop(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
            QWidget* parent = nullptr);

    // Empties every field and list (setFields of ShopFields{}). The flag windows' boxes and the
    // object type window's choice stay as they are.
    void ClearFields();

    // Every control as the record's fields.
    ShopFields fields() const;
    // The mirror of fields(): the controls and lists show `fields` (the
    // lists in the record's order); the new-entry fields are emptied.
    void setFields(const ShopFields& fields);

    // Where Add puts the record (see RecordTarget); until the next call.
    void setTarget(RecordTarget target);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addItem();
    void addBuyType();
    void addRoom();
    // Normalises a vnum entry field and adds its text to `list`.
    void addVnum(QLineEdit* field, QListWidget* list);
    void openObjType();
    void askTemper();
    void addClicked();
    void cancelClicked();

    DocumentHost& m_document;
    SharedWindows& m_windows;
    PlatformDialogs& m_dialogs;
    QPointer<ObjType> m_objType;

    QLineEdit* m_newItem;
    QListWidget* m_items;
    QLineEdit* m_newBuying;
    QListWidget* m_itemsBuying;
    QLineEdit* m_newRoom;
    QListWidget* m_rooms;

    QLineEdit* m_shopNo;
    QLineEdit* m_sellProfit;
    QLineEdit* m_buyingProfit;
    QLineEdit* m_temper;
    QLineEdit* m_shopBV;
    QLineEdit* m_keeper;
    QLineEdit* m_withWhoBV;
    std::array<QLineEdit*, 4> m_hours{};
    std::array<QLineEdit*, kShopMessages> m_messages{};
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ShopFields m_hidden; // what the controls do not show of the shop set
    RecordTarget m_target;

    // The one-line texts: each control and the field it holds; the lists:
    // each list and the field it holds.
    struct TextControl {
        QLineEdit* control;
        std::string ShopFields::*field;
    };
    struct ListControl {
        QListWidget* control;
        std::vector<std::string> ShopFields::*field;
    };
    std::vector<TextControl> textControls() const;
    std::vector<ListControl> listControls() const;
    RecordAddCheck m_addCheck;
};

} // namespace tessary
