#pragma once

#include <QLabel>
#include <QPointer>

namespace tessary {

// A caption label that opens its field's picker on a single click, or on F4
// or Alt+Down (as for a combo box) in the field it is the buddy of, so that
// the picker can be reached from the keyboard; its tooltip says so.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

    // Whether the caption looks like it opens a picker (underlined, with a
    // pointing cursor and the tooltip), for a caption that opens one only
    // some of the time. It still reports its clicks either way; the keys in
    // its field only while it looks so.
    void setLooksClickable(bool clickable);

    // The tooltip of a caption that opens a picker.
    static QString pickerHint();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Listens to the keys of the buddy field, whichever it is by now.
    void watchBuddy();
    void showHint();

    bool m_looksClickable = true;
    QPointer<QWidget> m_watched;
};

} // namespace tessary
