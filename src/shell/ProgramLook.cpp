#include "shell/ProgramLook.h"

#include <QFrame>
#include <QPalette>
#include <QString>

// The pictures are compiled into the window library, a static one: naming
// its resource here makes the linker keep them.
static void loadIconResource()
{
    Q_INIT_RESOURCE(tessary);
}

namespace tessary {

QIcon programIcon()
{
    loadIconResource();
    QIcon icon;
    for (const int size : {32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tessary-%1.png").arg(size), QSize(size, size));
    return icon;
}

QFont sansFont(int points)
{
    QFont font(QStringLiteral("Sans Serif"), points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void makeFixedBorder(QFrame& frame)
{
    frame.setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    // A raised window panel draws its outer line in Light (top, left) and
    // Shadow (bottom, right), its inner line in Midlight and Dark.
    QPalette colours = frame.palette();
    const QColor outline(0x30, 0x30, 0x30);
    colours.setColor(QPalette::Midlight, colours.color(QPalette::Light));
    colours.setColor(QPalette::Light, outline);
    colours.setColor(QPalette::Shadow, outline);
    frame.setPalette(colours);
}

} // namespace tessary
