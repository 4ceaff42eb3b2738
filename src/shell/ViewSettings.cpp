/*
 * Loads and saves the text view's choices, lists the fixed-width fonts on offer and puts the
 * choices to work on a text area. The font family links them: loading checks it against the list,
 * and applying uses it to pick both the font and whether the column guide may show.
 */
#include "shell/ViewSettings.h"

#include "view/TextArea.h"
#include "widgets/Settings.h"

#include <QFontDatabase>

namespace tessary {

ViewChoices loadViewChoices()
{
    const QSettings settings = programSettings();
    // A setting not stored yet falls back to the struct's own default, so the defaults are written
    // in one place.
    ViewChoices choices;
    choices.wordWrap = settings.value(settingsKey::kWordWrap, choices.wordWrap).toBool();
    choices.fixedFont = settings.value(settingsKey::kFixedFont).toString();
    choices.columnGuide = settings.value(settingsKey::kColumnGuide, choices.columnGuide).toBool();
    // A family no longer installed leaves the standard font.
    if (!choices.fixedFont.isEmpty() && !fixedWidthFamilies().contains(choices.fixedFont))
        choices.fixedFont.clear();
    // Only the returned copy loses a missing family; the stored name stays until saveViewChoices
    // next runs.
    return choices;
}

void saveViewChoices(const ViewChoices& choices)
{
    QSettings settings = programSettings();
    settings.setValue(settingsKey::kWordWrap, choices.wordWrap);
    settings.setValue(settingsKey::kFixedFont, choices.fixedFont);
    settings.setValue(settingsKey::kColumnGuide, choices.columnGuide);
}

QStringList fixedWidthFamilies()
{
    QStringList fixed;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family))
            fixed << family;
    fixed.sort(Qt::CaseInsensitive);
    return fixed;
}

void applyViewChoices(TextArea& area, const ViewChoices& choices, const QFont& standard)
{
    area.setWordWrap(choices.wordWrap);
    if (choices.fixedFont.isEmpty()) {
        area.setFont(standard);
    } else {
        // Starting from the standard font keeps its size and weight and changes just the family.
        QFont fixed = standard;
        fixed.setFamilies({choices.fixedFont});
        fixed.setStyleHint(QFont::Monospace);
        fixed.setFixedPitch(true);
        area.setFont(fixed);
    }
    // Columns mean something only when every character has the same width.
    area.setGuideColumn(!choices.fixedFont.isEmpty() && choices.columnGuide ? kGuideColumn : 0);
}

} // namespace tessary
