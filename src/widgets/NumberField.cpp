#include "widgets/NumberField.h"

#include "widgets/TextBytes.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>

namespace tessary {

TextRule numberRule(Bounds bounds)
{
    return [bounds = std::move(bounds)](std::string_view text) {
        return normaliseNumber(text, bounds);
    };
}

TextRule wholeNumberRule(std::string fallback, Bounds bounds)
{
    return [fallback = std::move(fallback), bounds = std::move(bounds)](std::string_view text) {
        return normaliseWholeNumber(text, fallback, bounds);
    };
}

bool normaliseField(QLineEdit* field, const TextRule& rule)
{
    const QString current = field->text();
    const QString normalised = fromBytes(rule(toBytes(current)));
    if (normalised == current)
        return false;
    field->setText(normalised);
    return true;
}

namespace {

class LeaveFilter final : public QObject {
public:
    LeaveFilter(QLineEdit* field, TextRule rule, std::function<void()> after)
        : QObject(field), m_field(field), m_rule(std::move(rule)), m_after(std::move(after))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A field being destroyed gives up the focus too, once it is no longer
        // a line edit (its QWidget part is all that is left): that is not
        // leaving it, and neither it nor the window around it may be touched.
        if (watched == m_field && event->type() == QEvent::FocusOut &&
            qobject_cast<QLineEdit*>(watched)) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening a menu is not leaving the field.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                normaliseField(m_field, m_rule);
                if (m_after)
                    m_after();
            }
        }
        return false;
    }

private:
    QLineEdit* m_field;
    TextRule m_rule;
    std::function<void()> m_after;
};

} // namespace

void normaliseOnLeave(QLineEdit* field, TextRule rule, std::function<void()> after)
{
    field->installEventFilter(new LeaveFilter(field, std::move(rule), std::move(after)));
}

void normaliseOnChange(QLineEdit* field, TextRule rule)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field, rule = std::move(rule)] {
        // setText below emits textChanged again; the second pass finds the
        // text normalised and writes nothing, so there is no loop.
        if (normaliseField(field, rule))
            field->end(false);
    });
}

} // namespace tessary
