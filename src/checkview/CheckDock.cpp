/*
 * Runs checks of the current document or of a world folder, lists the problems in a dock and marks
 * them in the text. Each text area has a State with its last outcome and marks, while the list,
 * its model and the summary are shared and refilled when another document becomes current. A check
 * goes through request() and start() to the WorldModel, whose `checked` signal leads to
 * showOutcome(); the summary follows once the marks are finished. A State in the background is
 * updated without touching the shared widgets.
 */
#include "checkview/CheckDock.h"

#include "checkview/DiagnosticModel.h"
#include "document/Document.h"
#include "document/LocalPath.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"
#include "widgets/PlatformDialogs.h"
#include "widgets/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace tessary {

namespace {

// The list opens tall enough for this many rows.
constexpr int kFirstRows = 10;
// And the text beside it keeps this many lines.
constexpr int kTextLinesKept = 6;

// `one` is used as it stands, while `many` must hold a %1 for the number.
QString count(int n, const QString& one, const QString& many)
{
    return n == 1 ? one : many.arg(n);
}

} // namespace

// What the dock remembers for one text area. As a child of that text area it dies with it, and as
// the context of its connections it ends them then, so no signal reaches a State that is gone.
struct CheckDock::State : QObject {
    State(Document& checked, TextArea& text)
        : QObject(&text), document(checked), marks(checked, text)
    {
    }

    Document& document;
    CheckMarks marks;
    std::shared_ptr<const CheckOutcome> outcome;
    Subject subject;    // of the check running or shown
    bool shown = false; // a check's result is in the list
    // Settled when the result arrives; later edits do not change it.
    bool editedDuringCheck = false;
    QString message; // what the summary says without a result shown
};

CheckDock::CheckDock(CurrentDocument& current, PlatformDialogs& dialogs, QWidget* parent)
    : QDockWidget(tr("Check"), parent), m_current(current), m_dialogs(dialogs)
{
    // QMainWindow saves and restores docks by object name, so a changed name would lose the dock's
    // saved place.
    setObjectName("CheckDock");
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(4, 2, 4, 4);
    m_summary = new QLabel(client);
    m_summary->setObjectName("CheckSummary");
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_onlyMine = new QCheckBox(tr("Only my files"), client);
    m_onlyMine->setObjectName("OnlyMyFiles");
    m_onlyMine->setToolTip(tr("In a check of the world, list only the problems of the file open "
                              "in this window"));
    // Set before `toggled` is connected, so restoring the choice neither writes it back nor
    // filters a list that is not made yet. The box stays disabled until filterRows() finds a
    // result it applies to.
    m_onlyMine->setChecked(programSettings().value(settingsKey::kOnlyMyFiles, true).toBool());
    m_onlyMine->setEnabled(false);
    auto* top = new QHBoxLayout;
    top->addWidget(m_summary, 1);
    top->addWidget(m_onlyMine, 0, Qt::AlignTop);
    layout->addLayout(top);

    m_model = new DiagnosticModel(this);
    m_list = new QTreeView(client);
    m_list->setObjectName("CheckList");
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths that need no pass over the rows: a list may hold many.
    QHeaderView* header = m_list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(DiagnosticModel::MessageColumn, QHeaderView::Stretch);
    header->resizeSection(DiagnosticModel::LineColumn,
                          fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                              style()->pixelMetric(QStyle::PM_SmallIconSize) + 16);
    header->resizeSection(DiagnosticModel::FileColumn,
                          fontMetrics().horizontalAdvance(QStringLiteral("wld/0000.wld")) + 16);
    layout->addWidget(m_list);
    setWidget(client);

    connect(m_list, &QTreeView::activated, this, &CheckDock::goTo);
    connect(m_onlyMine, &QCheckBox::toggled, this, [this](bool on) {
        programSettings().setValue(settingsKey::kOnlyMyFiles, on);
        filterRows();
        showSummary();
    });
    // Follows the making of the widgets, which the callback fills. Its connections hang on
    // `context` and not on the dock, so they last only as long as that object.
    m_current.follow(this, [this](QObject* context) {
        Document* document = &m_current.document();
        connect(document, &Document::edited, context, [this] { textChanged(); });
        // Other line ends are other bytes than those checked.
        connect(document, &Document::lineEndChanged, context, [this] { textChanged(); });
        // An opened file's text or a new one: the check was of another text.
        connect(document, &Document::reset, context, [this] {
            // With neither a result nor a running check there is nothing to take back, and the
            // message already in the summary stays.
            if (state().shown || m_current.model().isChecking())
                showMessage(tr("The document has been replaced since the last check."));
        });
        // The list names the document as Save As has named it.
        connect(document, &Document::fileNameChanged, context, [this](const QString& name) {
            if (state().subject.world)
                return;
            state().subject.what = QFileInfo(name).fileName();
            showSummary();
        });
        connect(&m_current.text(), &TextArea::cursorPositionChanged, context,
                [this] { followCaret(); });
        showState();
    });
}

// Makes the State on first use. The QPointer goes null when a text area takes its State with it,
// so a later text area at the same address gets a fresh State and not the old pointer.
CheckDock::State& CheckDock::state() const
{
    TextArea* text = &m_current.text();
    QPointer<QObject>& made = m_states[text];
    if (!made) {
        auto* state = new State(m_current.document(), *text);
        made = state;
        auto* self = const_cast<CheckDock*>(this);
        // Ties the State to the model current at this moment, so a result that comes in while
        // another document is in front still reaches its own State. Connecting only on creation
        // keeps a result from being handled twice.
        connect(&m_current.model(), &WorldModel::checked, state,
                [self, state](const std::shared_ptr<const CheckOutcome>& outcome) {
                    self->showOutcome(*state, outcome);
                });
        // The marks of a background document report too, but the list then holds another
        // document's rows and must not be touched.
        connect(&state->marks, &CheckMarks::dropped, state, [self, state](int row) {
            if (&self->state() == state)
                self->m_model->setEdited(row);
        });
        connect(&state->marks, &CheckMarks::finished, state, [self, state] {
            if (&self->state() != state)
                return;
            self->showSummary();
            emit self->checkShown();
        });
    }
    return *static_cast<State*>(made.data());
}

bool CheckDock::isChecking() const
{
    return m_current.model().isChecking() || state().marks.isMarking();
}

void CheckDock::showState()
{
    State& s = state();
    // The model is set before filterRows(), which hides rows by their number in it.
    m_model->setOutcome(s.shown ? s.outcome : nullptr);
    m_list->setColumnHidden(DiagnosticModel::FileColumn, !s.subject.world);
    filterRows();
    if (s.shown)
        showSummary();
    else
        m_summary->setText(s.message);
}

// `reason` is set only when nothing is returned. Loading is tested first, because bytes taken
// half-way would be checked as if they were the whole file.
std::optional<CheckRequest> CheckDock::request(world::Server server, QString& reason) const
{
    if (m_current.document().isLoading()) {
        reason = tr("The file is still being read: check it once it is in.");
        return std::nullopt;
    }
    const QString& fileName = m_current.document().fileName();
    // The document's own kind wins; its name decides only when it has none.
    const std::optional<FileKind> kind = m_current.document().kind()
                                             ? m_current.document().kind()
                                             : fileKindOfName(localPath(fileName).string());
    if (!kind) {
        reason = tr("There is nothing to check: the document is not a world file (its name "
                    "has none of the extensions .wld, .mob, .obj, .zon and .shp).");
        return std::nullopt;
    }
    CheckRequest r;
    // The bytes are taken here, on the event-loop thread; the check reads
    // its own copy.
    r.bytes = m_current.document().bytes();
    r.lineEnd = m_current.document().lineEnd();
    r.kind = *kind;
    r.server = server;
    // A document without a file is named by its kind's extension, as in "Untitled.wld", and `file`
    // stays empty.
    if (fileName.isEmpty()) {
        r.name = "Untitled" + std::string(fileKindInfo(*kind).extension);
    } else {
        r.file = localPath(fileName);
        r.name = r.file.string();
    }
    return r;
}

void CheckDock::reveal()
{
    if (isVisible())
        return;
    show();
    raise();
    // A third of the window at first, and room for ten rows at least; the
    // builder's size afterwards.
    if (auto* window = qobject_cast<QMainWindow*>(parentWidget()); window && !m_sized) {
        m_sized = true;
        // An empty list has no row to measure and gives -1, so the height of a text line with its
        // focus frame takes over.
        const int row = std::max(m_list->sizeHintForRow(0),
                                 m_list->fontMetrics().height() +
                                     2 * style()->pixelMetric(QStyle::PM_FocusFrameVMargin));
        const int rows = kFirstRows * row + m_list->header()->sizeHint().height() +
                         2 * m_list->frameWidth() +
                         m_list->horizontalScrollBar()->sizeHint().height();
        // The dock's title bar, the summary line and the margins, by their
        // wanted sizes (the dock is not laid out yet), and the rows.
        const int around = sizeHint().height() - m_list->sizeHint().height();
        const int wanted = std::max(window->height() / 3, around + rows);
        // The text keeps a few lines beside it: a small window grows (on
        // its screen) rather than squeeze either.
        const int textRoom = kTextLinesKept * m_current.text().fontMetrics().lineSpacing();
        const QWidget* central = window->centralWidget();
        // What the text would lack once the dock has taken its height. If six lines need 96
        // pixels, the central widget has 300 and 260 are wanted, 40 are left and 56 are missing;
        // with 400 there are 140 left and the window keeps its size.
        const int missing = central ? textRoom - (central->height() - wanted) : 0;
        if (missing > 0 &&
            !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            int grown = window->height() + missing;
            // The screen's limit holds for the whole frame, so the title bar and borders come off
            // first. The result can lie below the present height, and then the window is not
            // shrunk.
            if (const QScreen* screen = window->screen())
                grown = std::min(grown, screen->availableGeometry().height() -
                                            (window->frameGeometry().height() - window->height()));
            if (grown > window->height())
                window->resize(window->width(), grown);
        }
        window->resizeDocks({this}, {wanted}, Qt::Vertical);
    }
}

void CheckDock::checkDocument(world::Server server)
{
    // Shown before the request is made, so that a refusal can be read in the summary.
    reveal();
    QString reason;
    std::optional<CheckRequest> r = request(server, reason);
    if (!r) {
        showMessage(reason);
        return;
    }
    const QString what = fromLocalPath(std::filesystem::path(r->name).filename().string());
    start(std::move(*r), what, false);
}

void CheckDock::checkWorld(world::Server server)
{
    const QString chosen =
        m_dialogs.folderName(parentWidget(), tr("Check World"), suggestedWorldFolder());
    // Giving up the dialog changes nothing: an earlier result stays, and so does a hidden dock.
    if (chosen.isEmpty())
        return;
    programSettings().setValue(settingsKey::kWorldFolder, chosen);
    reveal();
    const std::optional<std::filesystem::path> world = check::worldFolderAt(localPath(chosen));
    if (!world) {
        showMessage(tr("%1 is not a lib/world folder: it has no wld, mob, obj, zon or shp "
                       "folder, and no world folder that has one.")
                        .arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    QString reason;
    std::optional<CheckRequest> r = request(server, reason);
    if (!r) {
        // Of the reasons for a refusal only this one ends the check: a file still being read may
        // belong to the world, but its text is not complete.
        if (m_current.document().isLoading()) {
            showMessage(reason);
            return;
        }
        // A document of no world-file kind is no file of the world: the
        // world is checked as saved.
        r.emplace();
        r->server = server;
    }
    r->world = *world;
    start(std::move(*r), QDir::toNativeSeparators(fromLocalPath(world->string())), true);
}

QString CheckDock::suggestedWorldFolder() const
{
    // The world the document's file belongs to (lib/world/wld/30.wld), else
    // the folder chosen last.
    const QString& fileName = m_current.document().fileName();
    if (!fileName.isEmpty()) {
        QDir folder = QFileInfo(fileName).dir();
        // For lib/world/wld/30.wld the file's folder is wld, and one step up is lib/world, offered
        // only if worldFolderAt() finds a world there.
        if (folder.cdUp() && check::worldFolderAt(localPath(folder.path())))
            return folder.path();
    }
    const QString last = programSettings().value(settingsKey::kWorldFolder).toString();
    if (!last.isEmpty() || fileName.isEmpty())
        return last;
    return QFileInfo(fileName).path();
}

void CheckDock::start(CheckRequest request, const QString& what, bool world)
{
    State& s = state();
    // The revision is noted before the check starts, so that showOutcome() and showSummary() can
    // tell whether the text has changed since.
    s.subject = {what, request.server, world, m_current.document().revision()};
    // The old result leaves the State, the text and the list together, so none of it stands beside
    // the new message. The State keeps the message as well, for showState() to bring back on
    // return to this document.
    s.shown = false;
    s.outcome.reset();
    s.marks.clear();
    m_model->setOutcome(nullptr);
    s.message = tr("Checking %1 for the %2 server...")
                    .arg(what, QString::fromUtf8(world::serverName(request.server)));
    m_summary->setText(s.message);
    m_current.model().check(std::move(request));
}

void CheckDock::showMessage(const QString& text)
{
    // Called off first, so that a check under way does not put its result over this message.
    m_current.model().cancelCheck();
    State& s = state();
    s.marks.clear();
    s.outcome.reset();
    s.shown = false;
    s.message = text;
    m_model->setOutcome(nullptr);
    m_summary->setText(text);
}

void CheckDock::showOutcome(State& s, const std::shared_ptr<const CheckOutcome>& outcome)
{
    s.shown = true;
    s.outcome = outcome;
    const Document& checked = s.document;
    // Settled before mark(), because places found in the old text do not fit an edited one.
    s.editedDuringCheck = s.subject.revision != checked.revision();
    if (&s == &state()) {
        m_model->setOutcome(outcome);
        m_list->setColumnHidden(DiagnosticModel::FileColumn, !s.subject.world);
        filterRows();
    }
    // No marks in a file's text while it is being read: it is not the text
    // checked.
    s.marks.mark(outcome, !s.editedDuringCheck && !checked.isLoading()); // ends with checkShown
}

// True for a world check that includes the document. In a check of one file there are no other
// files' rows to hide, and in a world without the document the filter would hide every row.
bool CheckDock::onlyDocumentRows() const
{
    const CheckOutcome* outcome = m_model->outcome();
    return state().shown && outcome && state().subject.world && outcome->documentInWorld;
}

void CheckDock::filterRows()
{
    const bool filterable = onlyDocumentRows();
    m_onlyMine->setEnabled(filterable);
    const bool only = filterable && m_onlyMine->isChecked();
    const CheckOutcome* outcome = m_model->outcome();
    const int rows = m_model->rowCount();
    // Each row is set either way, so rows hidden before come back. `only` implies an outcome and
    // is tested first, which keeps a null one from being read; inDocument must hold one flag per
    // row.
    for (int row = 0; row < rows; ++row)
        m_list->setRowHidden(row, {}, only && !outcome->inDocument[static_cast<std::size_t>(row)]);
}

void CheckDock::showSummary()
{
    const CheckOutcome* outcome = m_model->outcome();
    // Without a result the summary keeps its text, such as the "Checking" message.
    if (!state().shown || !outcome)
        return;
    const check::CheckResult& result = outcome->result;
    const QString server = QString::fromUtf8(world::serverName(state().subject.server));
    QStringList parts;
    QString found;
    if (result.errors == 0 && result.warnings == 0)
        found = tr("no problem found");
    else if (result.warnings == 0)
        found = count(result.errors, tr("1 error"), tr("%1 errors"));
    else if (result.errors == 0)
        found = count(result.warnings, tr("1 warning"), tr("%1 warnings"));
    else
        found = tr("%1, %2").arg(count(result.errors, tr("1 error"), tr("%1 errors")),
                                 count(result.warnings, tr("1 warning"), tr("%1 warnings")));
    if (!state().subject.world)
        parts << tr("%1, %2 server: %3.").arg(state().subject.what, server, found);
    else if (outcome->documentInWorld)
        parts << tr("%1 with the document in place of %2, %3 server: %4.")
                     .arg(state().subject.what, fromLocalPath(outcome->documentFile), server,
                          found);
    else
        parts << tr("%1, %2 server: %3. The document is not one of the files this world "
                    "lists: the world was checked as saved.")
                     .arg(state().subject.what, server, found);
    if (const auto& stop = result.stop) {
        const QString where =
            state().subject.world
                ? tr("line %1 of %2").arg(stop->place.line).arg(fromLocalPath(outcome->stopFile))
                : tr("line %1").arg(stop->place.line);
        parts << tr("The server stops booting at %1: %2 [%3]")
                     .arg(where, QString::fromStdString(stop->message),
                          QString::fromStdString(stop->code));
    } else {
        parts << tr("The server boots.");
    }
    const auto inDocument = std::count(outcome->inDocument.begin(), outcome->inDocument.end(), 1);
    // Edits matter only if the document's text was part of the check; a world checked as saved
    // does not depend on it. The limit on marks is mentioned only while the text is unchanged.
    if (state().subject.revision != m_current.document().revision() &&
        (!state().subject.world || outcome->documentInWorld))
        parts << (state().editedDuringCheck
                      ? tr("The text was edited while it was being checked, so its problems are "
                           "not marked: check again to mark them.")
                      : tr("The text has been edited since the check: the lines listed are the "
                           "lines it had then."));
    else if (inDocument > CheckMarks::kMostMarks)
        parts << tr("The first %1 problems of the document are marked in the text.")
                     .arg(CheckMarks::kMostMarks);
    // With 50 problems, 12 of them in the document, 38 are counted here while the filter is on.
    const auto elsewhere = static_cast<int>(outcome->inDocument.size()) - inDocument;
    if (onlyDocumentRows() && m_onlyMine->isChecked() && elsewhere > 0)
        parts << count(static_cast<int>(elsewhere),
                       tr("1 problem in another file is not listed (Only my files)."),
                       tr("%1 problems in other files are not listed (Only my files)."));
    m_summary->setText(parts.join(QLatin1Char(' ')));
}

void CheckDock::textChanged()
{
    showSummary();
}

void CheckDock::goTo(const QModelIndex& index)
{
    if (m_current.document().isLoading())
        return;
    // The list shows the model with no sorting in between, so its row is also the number the marks
    // use. A row without a place gives a null cursor and leaves the caret alone.
    const QTextCursor place = state().marks.place(index.row());
    if (place.isNull())
        return;
    m_current.text().setTextCursor(place);
    m_current.text().ensureCursorVisible();
    m_current.text().setFocus();
}

void CheckDock::followCaret()
{
    const int row =
        state().marks.rowAt(m_current.text().textCursor().position(), m_list->currentIndex().row());
    // No row for the caret leaves the selection as it is, and the row already current is not
    // scrolled to again.
    if (row < 0 || row == m_list->currentIndex().row())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Setting the current row does not emit `activated`, so goTo() is not called and the caret
    // stays where the user put it.
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
}

} // namespace tessary
