#pragma once

#include "shell/ViewSettings.h"

#include <QFont>
#include <QObject>

class QAction;
class QMenuBar;

namespace tessary {

class CurrentDocument;

// The View menu: word wrap, a fixed-width font, the column 80 guide; the
// choices are kept between runs and shown by each document in front.
class ViewMenu : public QObject {
    Q_OBJECT
public:
    ViewMenu(QMenuBar* bar, CurrentDocument& current);

private:
    void apply();

    CurrentDocument& m_current;
    ViewChoices m_view;
    QFont m_standardFont;
    QAction* m_columnGuide = nullptr;
};

} // namespace tessary
