/*
 * Runs the checker on the record a dialog is about to add and shows the result on the dialog's
 * controls. mayAdd() calls check(), which builds the record, gathers the field texts, replaces the
 * old marks and reports whether the server would stop; only then is the host asked. From the first
 * check until clear(), each text change runs check() again. The saved tips and problem texts live
 * in dynamic properties of the controls themselves.
 */
#include "recorddialog/RecordAddCheck.h"

#include "checker/RecordCheck.h"
#include "recorddialog/DocumentHost.h"
#include "widgets/TextBytes.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QWidget>

namespace tessary {

namespace {

// The dynamic properties that hold the problem shown beside a control, and
// the tip the control had before.
constexpr const char* kProblem = "recordCheckProblem";
constexpr const char* kOwnTip = "recordCheckOwnTip";

std::string controlText(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return fieldBytes(line);
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return fieldBytes(text);
    // A control of another kind is checked as empty text.
    return {};
}

QString problemText(const world::Diagnostic& d)
{
    QString text = QString::fromStdString(d.message);
    if (!d.serverText.empty())
        text += QObject::tr(" (the server logs \"%1\")").arg(QString::fromStdString(d.serverText));
    return text;
}

} // namespace

RecordAddCheck::RecordAddCheck(QWidget* dialog, DocumentHost& document, FileKind kind,
                               std::function<std::string()> build)
    : m_dialog(dialog), m_document(document), m_kind(kind), m_build(std::move(build))
{
}

void RecordAddCheck::addField(world::FieldName name, int index, QWidget* control)
{
    m_fields.push_back({name, index, control});
    // The problem list is dropped here, since an edit only refreshes the marks. The lambda holds
    // this object while the connection ends with the dialog, so the object must stay in place as
    // long as the fields can change.
    const auto follow = [this] {
        if (m_following) {
            QString problems;
            check(problems);
        }
    };
    if (auto* line = qobject_cast<QLineEdit*>(control))
        QObject::connect(line, &QLineEdit::textChanged, m_dialog, follow);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        QObject::connect(text, &QPlainTextEdit::textChanged, m_dialog, follow);
}

QString RecordAddCheck::problemOf(const QWidget* control)
{
    return control->property(kProblem).toString();
}

void RecordAddCheck::clear()
{
    m_following = false;
    // A mark deleted along with its line edit leaves a null QPointer, and deleting null does
    // nothing.
    for (const QPointer<QAction>& mark : m_marks)
        delete mark.data();
    m_marks.clear();
    for (const CheckedField& field : m_fields) {
        // Only a control with a problem has a saved tip; restoring the others would blank theirs.
        if (!problemOf(field.control).isEmpty()) {
            field.control->setToolTip(field.control->property(kOwnTip).toString());
            field.control->setProperty(kProblem, QVariant());
            field.control->setProperty(kOwnTip, QVariant());
        }
    }
}

bool RecordAddCheck::check(QString& problems)
{
    std::vector<check::DialogField> fields;
    // Keeps the order of m_fields, because a problem's field number serves below as an index into
    // it.
    for (const CheckedField& field : m_fields)
        fields.push_back({field.name, field.index, controlText(field.control)});
    const check::RecordCheck result = check::checkRecord(
        m_kind, m_written ? m_written() : m_build(),
        world::serverFromName(m_document.checkServerName()).value_or(world::kDefaultServer),
        m_document.crLfLineEnds(), fields);
    // Without this each edit would add another set of marks. It also switches the following off,
    // so that is set again afterwards.
    clear();
    m_following = true;
    const QIcon errorIcon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const check::RecordProblem& problem : result.problems) {
        const bool error = problem.diagnostic.severity == world::Severity::Error;
        const QString text = problemText(problem.diagnostic);
        if (error)
            problems += QStringLiteral("\n- ") + text;
        // A negative field number means there is no control to mark; an error is already in the
        // list by now.
        if (problem.field < 0)
            continue;
        QWidget* control = m_fields[static_cast<std::size_t>(problem.field)].control;
        const QString shown = problemOf(control);
        // Saved at the first problem only, since by the second the tip is the first one's text.
        // Problems A and B leave A, a line break and B in the property, and a line edit gets two
        // marks.
        if (shown.isEmpty())
            control->setProperty(kOwnTip, control->toolTip());
        control->setProperty(kProblem, shown.isEmpty() ? text : shown + '\n' + text);
        control->setToolTip(problemOf(control));
        if (auto* line = qobject_cast<QLineEdit*>(control)) {
            QAction* mark =
                line->addAction(error ? errorIcon : warningIcon, QLineEdit::TrailingPosition);
            mark->setObjectName(QStringLiteral("CheckMark"));
            mark->setToolTip(text);
            m_marks.emplace_back(mark);
        }
    }
    return result.stopsBoot();
}

bool RecordAddCheck::mayAdd()
{
    QString problems;
    // Problems that would not stop the server let the record in unasked, with their marks still
    // showing.
    if (!check(problems))
        return true;
    return m_document.addAnyway(
        m_dialog, QObject::tr("The server would stop booting at this record:") + problems);
}

} // namespace tessary
