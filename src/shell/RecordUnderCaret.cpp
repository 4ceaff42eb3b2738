/*
 * Keeps a status bar label in step with the record at the caret. A caret move, a change in the
 * model and each call back from follow lead to showRecord, which asks describe for the text and
 * sets the label only when that text differs. The record is looked up afresh in the model each
 * time, so none is kept here that an edit could make stale.
 */
#include "shell/RecordUnderCaret.h"

#include "common/ByteCodec.h"
#include "model/WorldModel.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"

#include <QStatusBar>

namespace tessary {

namespace {

QString kindWord(world::RecordType type)
{
    switch (type) {
    case world::RecordType::Room:
        return RecordUnderCaret::tr("Room");
    case world::RecordType::Mobile:
        return RecordUnderCaret::tr("Mobile");
    case world::RecordType::Object:
        return RecordUnderCaret::tr("Object");
    case world::RecordType::Zone:
        return RecordUnderCaret::tr("Zone");
    case world::RecordType::ZoneCommand:
        return RecordUnderCaret::tr("Zone command of zone");
    case world::RecordType::Shop:
        return RecordUnderCaret::tr("Shop");
    case world::RecordType::Trigger:
        return RecordUnderCaret::tr("Trigger");
    case world::RecordType::Quest:
        return RecordUnderCaret::tr("Quest");
    }
    return {};
}

QString textOf(const std::string& bytes)
{
    return QString::fromStdU16String(bytecodec::decode(bytes, LineEnd::Lf));
}

} // namespace

RecordUnderCaret::RecordUnderCaret(CurrentDocument& current, QStatusBar& bar)
    : QLabel(&bar), m_current(current)
{
    setObjectName("RecordUnderCaret");
    // A long record name is cut at about 40 characters; the tip has it all.
    setMaximumWidth(fontMetrics().averageCharWidth() * 40);
    // The message is empty when the bar's message goes away, which is when the label comes back.
    connect(&bar, &QStatusBar::messageChanged, this,
            [this](const QString& message) { setVisible(message.isEmpty()); });
    // The connections hang on `context`, not on the label, so they end with that object and do not
    // pile up.
    m_current.follow(this, [this](QObject* context) {
        connect(&m_current.text(), &QPlainTextEdit::cursorPositionChanged, context,
                [this] { showRecord(); });
        connect(&m_current.model(), &WorldModel::documentChanged, context,
                [this] { showRecord(); });
        showRecord();
    });
}

QString RecordUnderCaret::describe(int position) const
{
    const std::optional<world::LiveRecord> record = m_current.model().recordAt(position);
    if (!record)
        return {};
    QString text = kindWord(record->type) + ' ' + QString::number(record->vnum);
    // A shop's name is given as its keeper. A zone command's number reads on from its kind, as in
    // "Zone command of zone 30", and its name is left out.
    if (record->type == world::RecordType::Shop && !record->name.empty())
        return text + tr(", keeper %1").arg(textOf(record->name));
    if (record->type != world::RecordType::ZoneCommand && !record->name.empty())
        text += ": " + textOf(record->name);
    return text;
}

void RecordUnderCaret::showRecord()
{
    const QString text = describe(m_current.text().textCursor().position());
    if (text != this->text()) {
        setText(text);
        setToolTip(text);
    }
}

} // namespace tessary
