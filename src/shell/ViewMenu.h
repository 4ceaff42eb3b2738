#pragma once

#include "shell/ViewSettings.h"

#include <QFont>
#include <QObject>

class QAction;
class QMenuBar;

namespace tessary {

class TextArea;

// The View menu: word wrap, a fixed-width font, the column 80 guide; the
// choices are kept between runs.
class ViewMenu : public QObject {
    Q_OBJECT
public:
    ViewMenu(QMenuBar* bar, TextArea& text);

private:
    void apply();

    TextArea& m_text;
    ViewChoices m_view;
    QFont m_standardFont;
    QAction* m_columnGuide = nullptr;
};

} // namespace tessary
