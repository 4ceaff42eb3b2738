/*
 * Builds the View menu and keeps its state in m_view. The word wrap, font and guide actions each
 * change one member of m_view and then call apply(), which pushes all the choices to the current
 * text area, saves them and updates the guide action. The same apply() runs as the callback given
 * to CurrentDocument::follow. The splash action stands apart and goes straight to StartUp.
 */
#include "shell/ViewMenu.h"

#include "shell/StartUp.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace tessary {

// m_standardFont is read from the text area before this object has applied a choice, so it can
// serve later as the way back from a fixed-width font.
ViewMenu::ViewMenu(QMenuBar* bar, CurrentDocument& current)
    : QObject(bar), m_current(current), m_view(loadViewChoices()),
      m_standardFont(current.text().font())
{
    QMenu* view = bar->addMenu(tr("&View"));
    view->menuAction()->setObjectName("mnuView");
    QAction* wrap = view->addAction(tr("&Word Wrap"));
    wrap->setObjectName("mnuWordWrap");
    wrap->setCheckable(true);
    // Checked before the connection is made: toggled would otherwise run apply() while
    // m_columnGuide is still null.
    wrap->setChecked(m_view.wordWrap);
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        m_view.wordWrap = on;
        apply();
    });

    QMenu* fonts = view->addMenu(tr("&Font"));
    fonts->menuAction()->setObjectName("mnuFont");
    auto* choice = new QActionGroup(fonts);
    // An empty family stands for the standard font, matching the empty m_view.fixedFont. The
    // action group is exclusive, so checking one font unchecks the last. The inner lambda copies
    // the family because the reference ends with this call.
    auto addFont = [this, fonts, choice](const char* name, const QString& caption,
                                         const QString& family) {
        QAction* a = fonts->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        a->setChecked(family == m_view.fixedFont);
        choice->addAction(a);
        connect(a, &QAction::triggered, this, [this, family] {
            m_view.fixedFont = family;
            apply();
        });
    };
    addFont("mnuFontStandard", tr("&Standard"), QString());
    fonts->addSeparator();
    for (const QString& family : fixedWidthFamilies()) {
        // A single & in a menu caption marks a shortcut letter, so "A&B" is shown from "A&&B". The
        // change is made on a copy; the family itself is stored unaltered.
        QString caption = family;
        addFont("mnuFontFixed", caption.replace('&', QStringLiteral("&&")), family);
    }

    m_columnGuide = view->addAction(tr("Column &80 Guide"));
    m_columnGuide->setObjectName("mnuColumnGuide");
    m_columnGuide->setCheckable(true);
    m_columnGuide->setChecked(m_view.columnGuide);
    m_columnGuide->setToolTip(tr("A faint line at column 80, the width mud clients show "
                                 "descriptions at (with a fixed-width font)"));
    connect(m_columnGuide, &QAction::toggled, this, [this](bool on) {
        m_view.columnGuide = on;
        apply();
    });

    view->addSeparator();
    QAction* splash = view->addAction(tr("&Splash at Start"));
    splash->setObjectName("mnuSplash");
    splash->setCheckable(true);
    splash->setChecked(StartUp::wanted());
    splash->setToolTip(tr("Start with the splash (tessary --no-splash goes without it once)"));
    connect(splash, &QAction::toggled, this, [](bool on) { StartUp::setWanted(on); });
    // Comes last because apply() uses m_columnGuide, which must exist by then.
    m_current.follow(this, [this](QObject*) { apply(); });
}

// Without a fixed-width font the guide action is disabled but stays checked, and
// m_view.columnGuide is kept, so the guide returns with the next fixed-width choice.
void ViewMenu::apply()
{
    applyViewChoices(m_current.text(), m_view, m_standardFont);
    saveViewChoices(m_view);
    m_columnGuide->setEnabled(!m_view.fixedFont.isEmpty());
}

} // namespace tessary
