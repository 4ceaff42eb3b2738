/*
 * Keeps the grey placeholder of a vnum field at the host's current suggestion and lets a key press
 * turn it into text. An event filter asks the host again whenever the field is shown, and the
 * shortcuts ask once more before they fill. The host is held by reference, so it must outlive the
 * field.
 */
#include "recorddialog/NextFreeVnum.h"

#include "recorddialog/DocumentHost.h"

#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

namespace tessary {

namespace {

// Puts the vnum in the field's placeholder each time the field is shown
// (with its window).
class PlaceholderOnShow : public QObject {
public:
    // The field is the parent, so Qt deletes this object together with it.
    PlaceholderOnShow(QLineEdit* field, const DocumentHost& host, world::RecordType type)
        : QObject(field), m_field(field), m_host(host), m_type(type)
    {
    }

    void refresh()
    {
        const std::optional<int> vnum = m_host.nextFreeVnum(m_type);
        m_field->setPlaceholderText(vnum ? QString::number(*vnum) : QString());
    }

    void fill()
    {
        refresh();
        // With no suggestion the typed text stays; otherwise it is replaced, and selected so that
        // typing overwrites it.
        if (!m_field->placeholderText().isEmpty()) {
            m_field->setText(m_field->placeholderText());
            m_field->selectAll();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == m_field)
            refresh();
        // False lets the field handle the event as well.
        return false;
    }

private:
    QLineEdit* m_field;
    const DocumentHost& m_host;
    world::RecordType m_type;
};

} // namespace

void offerNextFreeVnum(QLineEdit* field, const DocumentHost& host, world::RecordType type, bool f4)
{
    auto* offer = new PlaceholderOnShow(field, host, type);
    field->installEventFilter(offer);
    const auto fillOn = [field, offer](const QKeySequence& keys) {
        auto* shortcut = new QShortcut(keys, field);
        // Limits the keys to the field that has the focus.
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, offer, [offer] { offer->fill(); });
    };
    fillOn(QKeySequence(Qt::CTRL | Qt::Key_Space));
    if (f4)
        fillOn(QKeySequence(Qt::Key_F4));
    field->setToolTip(QObject::tr("Ctrl+Space%1 fills in the next free vnum shown in grey")
                          .arg(f4 ? QObject::tr(" or F4") : QString()));
}

} // namespace tessary
