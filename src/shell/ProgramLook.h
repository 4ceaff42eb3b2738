#pragma once

#include <QFont>
#include <QIcon>

class QFrame;

namespace tessary {

// The program's icon, in every size it is drawn in (32 to 256 pixels).
QIcon programIcon();

// The plain sans font the splash and About windows write in.
QFont sansFont(int points);

// Makes `frame` the fixed border of a window without a title bar: a dark
// outline round a raised edge, the same on every desktop.
void makeFixedBorder(QFrame& frame);

} // namespace tessary
