#pragma once

#include <QLabel>

namespace tessary {

// A caption label that opens its field's picker on a single click.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

    // Whether the caption looks like it opens a picker (underlined, with a
    // pointing cursor), for a caption that opens one only some of the time.
    // It still reports its clicks either way.
    void setLooksClickable(bool clickable);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace tessary
