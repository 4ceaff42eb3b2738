#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace tessary {

// The bar above the text that says another program has changed or deleted
// the file being edited: "f.wld changed on disk." with Reload and Keep my
// version, or "f.wld was deleted on disk." with Keep my version (a Save
// writes the file again). The buttons are reached from the keyboard by
// Alt+D and Alt+K (letters no menu and no button of the find bar takes).
class ChangedOnDiskBar : public QFrame {
    Q_OBJECT
public:
    explicit ChangedOnDiskBar(QWidget* parent = nullptr);

    // Shows the bar for the file named `fileName` (its name alone).
    void showChanged(const QString& fileName);
    void showDeleted(const QString& fileName);

signals:
    void reloadChosen();
    void keepChosen();

private:
    QLabel* m_message;
    QPushButton* m_reload;
    QPushButton* m_keep;
};

} // namespace tessary
