#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tessary {

class TextArea;

// The View menu's choices for the text, kept between runs.
struct ViewChoices {
    bool wordWrap = true; // long lines wrap at the window's width
    QString fixedFont;    // the fixed-width family the text is drawn in; empty: the standard font
    bool columnGuide = false; // the faint line after column kGuideColumn (with a fixed-width font)
};

// The width a mud client shows descriptions at.
inline constexpr int kGuideColumn = 80;

ViewChoices loadViewChoices();
void saveViewChoices(const ViewChoices& choices);

// The installed font families whose characters are all of one width, sorted.
QStringList fixedWidthFamilies();

// Draws the text of `area` as `choices` say; `standard` is the font the text
// is drawn in without a fixed-width choice.
void applyViewChoices(TextArea& area, const ViewChoices& choices, const QFont& standard);

} // namespace tessary
