/*
 * Shows what a new number would change and lets the builder apply it. The constructor builds the
 * form and ties the number box to showPlan(), which asks the planner for a plan, keeps it in
 * m_plan and rebuilds the tree, the summary and the state of Apply from it. The caller reads that
 * same m_plan after the dialog is accepted, so it must match the number on show at all times.
 */
#include "shell/RenumberDialog.h"

#include "common/ByteCodec.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessary {

namespace {

// The highest number the spin box takes: past the 16-bit limit, so that the
// preview can say why such a number is refused.
constexpr int kHighestTyped = 99999;

// Zero takes the plural form: count(0, ...) fills `many` and gives "0 numbers".
QString count(int n, const QString& one, const QString& many)
{
    return n == 1 ? one : many.arg(n);
}

// "zone 31 to 131" as the start of a sentence.
QString sentence(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    // An empty string has no first character to change.
    if (!shown.isEmpty())
        shown[0] = shown[0].toUpper();
    return shown;
}

// A line of a world file as the text area shows its bytes.
QString shown(const std::string& line)
{
    return QString::fromStdU16String(bytecodec::decode(line));
}

} // namespace

// The planner is kept and called for as long as the dialog is open, so whatever it refers to must
// outlive the dialog. `current` is both the starting value and the number that counts as no
// change.
RenumberDialog::RenumberDialog(const QString& subject, int current,
                               std::function<renumber::Renumbering(int)> plan, const QString& note,
                               QWidget* parent)
    : QDialog(parent), m_current(current), m_planner(std::move(plan))
{
    setObjectName("RenumberDialog");
    setWindowTitle(tr("Renumber"));
    auto* layout = new QVBoxLayout(this);

    auto* what = new QLabel(tr("Renumber %1").arg(subject), this);
    what->setObjectName("lblSubject");
    layout->addWidget(what);
    if (!note.isEmpty()) {
        auto* noteLabel = new QLabel(note, this);
        noteLabel->setObjectName("lblNote");
        noteLabel->setWordWrap(true);
        layout->addWidget(noteLabel);
    }

    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(tr("&New number:"), this);
    m_number = new QSpinBox(this);
    m_number->setObjectName("txtNewNumber");
    // The range must come before the value: a spin box starts with a range of 0 to 99 and would
    // cut a number such as 3001 down to 99. showPlan() would then take the shown value for a new
    // number.
    m_number->setRange(-1, kHighestTyped);
    m_number->setValue(current);
    caption->setBuddy(m_number);
    row->addWidget(caption);
    row->addWidget(m_number);
    row->addStretch();
    layout->addLayout(row);

    m_summary = new QLabel(this);
    m_summary->setObjectName("lblSummary");
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    m_preview = new QTreeWidget(this);
    m_preview->setObjectName("lstPreview");
    m_preview->setColumnCount(3);
    m_preview->setHeaderLabels({tr("Line"), tr("Before"), tr("After")});
    m_preview->setRootIsDecorated(true);
    m_preview->setUniformRowHeights(true);
    m_preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_preview->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_preview->setMinimumSize(640, 320);
    layout->addWidget(m_preview, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_apply = new QPushButton(tr("&Apply"), this);
    m_apply->setObjectName("cmdApply");
    m_apply->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cmdCancel");
    buttons->addWidget(m_apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Connected after the starting value is set and the other widgets exist, since showPlan() uses
    // the summary, the tree and the Apply button.
    connect(m_number, &QSpinBox::valueChanged, this, &RenumberDialog::showPlan);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With the old number selected, typing replaces it.
    m_number->selectAll();
    m_number->setFocus();
    // The box still holds the current number, so this first call shows the prompt and disables
    // Apply.
    showPlan();
}

void RenumberDialog::showPlan()
{
    m_preview->clear();
    if (m_number->value() == m_current) {
        // Drops the plan for a number typed earlier, so that renumbering() does not return a
        // change that is no longer shown.
        m_plan = {};
        m_summary->setText(tr("Type the new number."));
        m_apply->setEnabled(false);
        return;
    }
    // This runs at each change of the value, not just at the end of typing: entering 3105 over the
    // selected number plans for 3, 31, 310 and 3105 in turn.
    m_plan = m_planner(m_number->value());
    // Spanning takes effect only for an item already in the tree, which is why the items are
    // created with their parent and then passed here.
    const auto spanned = [](QTreeWidgetItem* item) {
        item->setFirstColumnSpanned(true);
        return item;
    };
    // Conflicts go in first, to stand at the top. Files in the same plan are still listed after
    // them.
    if (!m_plan.possible()) {
        auto* conflicts =
            spanned(new QTreeWidgetItem(m_preview, {count(static_cast<int>(m_plan.conflicts.size()),
                                                          tr("Cannot renumber: 1 conflict"),
                                                          tr("Cannot renumber: %1 conflicts"))}));
        for (const std::string& conflict : m_plan.conflicts)
            spanned(new QTreeWidgetItem(conflicts, {QString::fromStdString(conflict)}));
        conflicts->setExpanded(true);
    }
    for (const renumber::FileChange& change : m_plan.files) {
        // An index file changes no number: the files it lists move.
        const QString heading = change.file == renumber::FileChange::kIndexFile
                                    ? QString::fromStdString(change.name)
                                    : QString::fromStdString(change.name) + "  (" +
                                          count(change.numbers, tr("1 number"), tr("%1 numbers")) +
                                          ")";
        auto* file = spanned(new QTreeWidgetItem(m_preview, {heading}));
        for (const std::string& move : change.moves)
            spanned(new QTreeWidgetItem(file, {QString::fromStdString(move)}));
        // These rows fill all three columns, so they are not spanned.
        for (const renumber::LineChange& line : change.lines)
            new QTreeWidgetItem(
                file, {QString::number(line.line), shown(line.before), shown(line.after)});
        file->setExpanded(true);
    }
    // A title of "zone 31 to 131" gives a line such as "Zone 31 to 131: 12 records, 40 numbers in
    // 3 files." The file count includes index files. The four texts are passed in one arg() call,
    // so a percent sign in one of them is not taken for a placeholder.
    m_summary->setText(
        m_plan.possible()
            ? tr("%1: %2, %3 in %4.")
                  .arg(sentence(m_plan.title),
                       count(m_plan.records, tr("1 record"), tr("%1 records")),
                       count(m_plan.numbers(), tr("1 number"), tr("%1 numbers")),
                       count(static_cast<int>(m_plan.files.size()), tr("1 file"), tr("%1 files")))
            : tr("Nothing is changed while a conflict stands."));
    m_apply->setEnabled(m_plan.possible());
}

} // namespace tessary
