/*
 * Builds the About window in its constructor, as a fixed-size dialog inside a border the window
 * draws itself. Positions and most sizes are given in twips and go through one helper that shifts
 * them by the border's width. Exit only hides the window, so its widgets remain for another
 * showing.
 */
#include "shell/About.h"

#include "Version.h"
#include "shell/ProgramLook.h"
#include "widgets/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tessary {

About::About(QWidget* parent) : ModalWindow(parent)
{
    setObjectName("About");
    setWindowTitle(tr("About Tessary"));
    // No title bar; a fixed border of the window's own round the client area.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* border = new QFrame(this);
    makeFixedBorder(*border);
    // Read after the border has been set up, because the window's size and every position below
    // depend on it.
    const int edge = border->frameWidth();
    setFixedSize(twips(2955) + 2 * edge, twips(4035) + 2 * edge);
    // The border covers the whole window; being created first, it lies beneath the labels and the
    // button.
    border->setGeometry(rect());
    auto at = [edge](int left, int top) { return QPoint(edge + twips(left), edge + twips(top)); };

    constexpr int kIconSize = 32;
    auto* icon = new QLabel(this);
    icon->setObjectName("Picture1");
    icon->setPixmap(programIcon().pixmap(kIconSize, kIconSize));
    icon->setGeometry(QRect(at(180, 225), QSize(kIconSize, kIconSize)));

    auto* name = new QLabel(QStringLiteral("Tessary"), this);
    name->setObjectName("Label1");
    name->setFont(sansFont(24));
    // The size hint must be asked for after the font is set, or the label would be sized for the
    // default font.
    name->setGeometry(QRect(at(780, 240), name->sizeHint()));

    auto* credit = new QLabel(
        tr("Version %1\n"
           "An editor for the world files of a CircleMUD 3.0 server: rooms, mobiles, objects, "
           "shops and zone resets, each written in the layout the server reads.\n\n"
           "Made by the Tessary team for the builders of CircleMUD worlds.")
            .arg(QString::fromLatin1(kVersion.data(), qsizetype(kVersion.size()))),
        this);
    credit->setObjectName("Label2");
    credit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    credit->setWordWrap(true);
    credit->setContentsMargins(0, 6, 0, 0); // a little air below the name
    credit->setGeometry(QRect(at(420, 780), QSize(twips(2175), twips(2775))));

    auto* exit = new QPushButton(tr("E&xit"), this);
    exit->setObjectName("Command1");
    exit->setGeometry(QRect(at(1035, 3645), QSize(twips(885), twips(375))));
    exit->setDefault(true);
    setCancelButton(exit);
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
}

} // namespace tessary
