/*
 * Gives the record at the caret a new number and keeps the change reversible on the disk and in
 * the tabs. run parses the world with the tabs' texts in place of their files and has the dialog
 * work out a plan; applyToWorld carries it out, or, with no world folder, run replaces one stretch
 * of the document. A world change then moves between m_done and m_undone, carrying its files'
 * bytes before and after. step takes it either way, called by the menu's undo and redo or by
 * stepInTab when a tab's own stack moved first.
 */
#include "shell/RenumberAction.h"

#include "common/ByteCodec.h"
#include "document/Document.h"
#include "document/FileKinds.h"
#include "document/LocalPath.h"
#include "model/OpenWorld.h"
#include "model/WorldModel.h"
#include "renumber/IndexFiles.h"
#include "renumber/Renumbering.h"
#include "shell/DiskWatch.h"
#include "shell/DocumentTab.h"
#include "shell/DocumentTabs.h"
#include "shell/RenumberDialog.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"
#include "widgets/PlatformDialogs.h"
#include "world/AllOrNothing.h"
#include "world/ParsedWorld.h"

#include <QAbstractUndoItem>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

namespace tessary {

using namespace tessary::world;

namespace {

std::filesystem::path absolutePath(const QString& name)
{
    return localPath(QFileInfo(name).absoluteFilePath());
}

// The world the document is renumbered in: its world folder with the
// document's text in place of its file, or the document alone.
struct DocumentWorld {
    // A deque leaves its elements in place as it grows, so what refers to an earlier text still
    // holds when later ones are added. Declared before `folder`, it is also destroyed after it.
    std::deque<std::string> texts; // tabs' texts in place of their files
    std::unique_ptr<ParsedWorld> folder;
    ParsedFile alone;
    WorldIndex aloneIndex;
    // Points into `folder` or at `aloneIndex` of this same struct, so the struct must stay where
    // it is once this is set.
    const WorldIndex* index = nullptr;
    std::size_t document = 0; // the document's file in the index
};

// The record the caret is in (a zone command stands for its zone); none
// before the file's first record.
std::optional<RecordLocation> recordAt(const ParsedFile& file, std::size_t id, LineEnd lineEnd,
                                       int caret)
{
    const std::vector<ParsedRecord>& records = file.records();
    if (records.empty())
        return std::nullopt;
    std::vector<std::size_t> starts;
    for (const ParsedRecord& record : records)
        starts.push_back(record.span.begin);
    // Spans count bytes and the caret counts characters of the shown text, so the starts are
    // converted before they are compared.
    const std::vector<std::size_t> positions = characterOffsets(file.bytes, lineEnd, starts);
    // Finds the first record that starts after the caret; the one before it holds the caret. With
    // starts at 0, 120 and 300, a caret at 120 finds index 2 and so gives record 1. With the first
    // start at 10, a caret at 4 finds index 0, and there is no record.
    const auto after =
        std::upper_bound(positions.begin(), positions.end(), static_cast<std::size_t>(caret));
    if (after == positions.begin())
        return std::nullopt;
    std::size_t r = static_cast<std::size_t>(after - positions.begin()) - 1;
    // The file's first record stands for the zone, so every command in the file leads to the same
    // target.
    if (records[r].type == RecordType::ZoneCommand)
        r = 0;
    return RecordLocation{id, r};
}

// Asks the file system whether both paths lead to one file, so a relative path or a link matches
// too. A path that cannot be looked up gives false, not an exception.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// The tabs of `folder`'s world other than `document` with edits not saved,
// their texts (kept in `texts`) in place of their files.
void unsavedTabsOf(const DocumentTabs& tabs, const std::filesystem::path& folder,
                   const Document& document, std::deque<std::string>& texts,
                   std::vector<ReplacedFile>& replaced)
{
    for (int i = 0; i < tabs.count(); ++i) {
        const Document& other = tabs.at(i)->document();
        // The document itself is left out because the caller has already listed its text. A tab
        // without a file name has no file to stand in for.
        if (&other == &document || !other.changed() || other.fileName().isEmpty())
            continue;
        const std::filesystem::path path = localPath(other.fileName());
        const std::optional<std::filesystem::path> in = worldFolderOfFile(path);
        if (in && sameFile(*in, folder))
            replaced.push_back({path, texts.emplace_back(other.bytes())});
    }
}

// A world change's step in the undo stack of one of its tabs: taking the
// step back (or making it again) there takes the change back (or makes it)
// everywhere, once the text area's own undo is over.
class WorldChangeStep final : public QAbstractUndoItem {
public:
    WorldChangeStep(RenumberAction& owner, std::shared_ptr<RenumberAction::WorldChange> change,
                    Document& document, std::shared_ptr<RenumberAction::TabStep> state)
        : m_owner(&owner), m_change(std::move(change)), m_document(&document),
          m_state(std::move(state))
    {
    }
    // The state is shared with the change and outlives this item. Once the undo stack drops the
    // step, step sees `alive` false and gives the tab the bytes instead of looking for a step that
    // is gone.
    ~WorldChangeStep() override { m_state->alive = false; }

    void undo() override { stepped(false); }
    void redo() override { stepped(true); }

private:
    void stepped(bool forward)
    {
        // Noted even while the owner does the stepping, because step later reads `made` to tell
        // which way this tab can go. Only the follow-up below is skipped then.
        m_state->made = forward;
        if (!m_owner || m_owner->stepping())
            return;
        // Queued because this runs inside the text document's own undo or redo, where changing
        // that document again would upset the operation under way. The owner and the document are
        // guarded pointers, tested again when the call arrives, since either may be gone by then.
        QMetaObject::invokeMethod(
            m_owner.data(),
            [owner = m_owner, change = m_change, document = m_document, forward] {
                if (owner && document)
                    owner->stepInTab(change, document.data(), forward);
            },
            Qt::QueuedConnection);
    }

    QPointer<RenumberAction> m_owner;
    std::shared_ptr<RenumberAction::WorldChange> m_change;
    QPointer<Document> m_document;
    std::shared_ptr<RenumberAction::TabStep> m_state;
};

// Sets a flag for as long as it lives.
class Raised {
public:
    explicit Raised(bool& flag) : m_flag(flag) { m_flag = true; }
    // Lowers the flag whatever it was before, so two of these must not overlap on one flag: the
    // inner one would lower it too early.
    ~Raised() { m_flag = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& m_flag;
};

} // namespace

RenumberAction::RenumberAction(CurrentDocument& current, DocumentTabs& tabs,
                               PlatformDialogs& dialogs, QMenu* editMenu, QWidget* window)
    : QObject(window), m_current(current), m_tabs(tabs), m_dialogs(dialogs), m_window(window)
{
    m_undo = new QAction(tr("Undo Renu&mber"), this);
    m_undo->setObjectName("mnuUndoRenumber");
    m_redo = new QAction(tr("Redo Renumber"), this);
    m_redo->setObjectName("mnuRedoRenumber");
    connect(m_undo, &QAction::triggered, this, &RenumberAction::undo);
    connect(m_redo, &QAction::triggered, this, &RenumberAction::redo);
    if (editMenu) {
        // Right after Renumber...
        const QList<QAction*> entries = editMenu->actions();
        QAction* before = nullptr;
        // Stops one short of the end because it needs the entry after Renumber. If Renumber is
        // last or absent, `before` stays null and the two actions go at the end of the menu.
        for (int i = 0; i + 1 < entries.size(); ++i)
            if (entries[i]->objectName() == QLatin1String("mnuRenumber"))
                before = entries[i + 1];
        editMenu->insertActions(before, {m_undo, m_redo});
    }
    updateActions();
}

// Undo and Redo act on the last change of their lists, so their texts and their enabling are read
// from there. Whatever moves a change between the lists has to call this afterwards, or the menu
// would name the wrong one.
void RenumberAction::updateActions()
{
    const WorldChange* done = m_done.empty() ? nullptr : m_done.back().get();
    const WorldChange* undone = m_undone.empty() ? nullptr : m_undone.back().get();
    m_undo->setEnabled(done != nullptr);
    m_undo->setText(done ? tr("Undo Renu&mber %1").arg(done->title) : tr("Undo Renu&mber"));
    m_redo->setEnabled(undone != nullptr);
    m_redo->setText(undone ? tr("Redo Renumber %1").arg(undone->title) : tr("Redo Renumber"));
}

// Gathers the tabs first so that the builder is asked once for all of them. If one save fails, the
// tabs saved before it stay saved, but the renumbering has not touched a file yet.
bool RenumberAction::saveTabsOf(const std::vector<std::filesystem::path>& files,
                                const std::filesystem::path& folder, const QString& title)
{
    std::vector<DocumentTab*> unsaved;
    QStringList names;
    for (int i = 0; i < m_tabs.count(); ++i) {
        DocumentTab* tab = m_tabs.at(i);
        const Document& document = tab->document();
        if (!document.changed() || document.fileName().isEmpty())
            continue;
        const std::filesystem::path path = absolutePath(document.fileName());
        if (std::none_of(files.begin(), files.end(),
                         [&path](const std::filesystem::path& f) { return sameFile(f, path); }))
            continue;
        unsaved.push_back(tab);
        // The relative path is worked out from the spelling of the two paths alone, so both are
        // made absolute first.
        names << fromLocalPath(
            path.lexically_relative(std::filesystem::absolute(folder)).generic_string());
    }
    if (unsaved.empty())
        return true;
    if (!m_dialogs.askSaveListed(m_window, title,
                                 tr("The change rewrites these files on the disk, and their "
                                    "tabs hold edits not saved. Save them first?"),
                                 names))
        return false;
    for (DocumentTab* tab : unsaved) {
        const QString path = tab->document().fileName();
        // A refusal ends the whole change here, before the world's files are rewritten.
        if (!tab->diskWatch().mayWrite(path))
            return false;
        if (const QString reason = tab->document().write(path); !reason.isEmpty()) {
            m_dialogs.reportError(
                m_window, title, tr("Tessary could not save the file\n%1\n\n%2").arg(path, reason));
            return false;
        }
        tab->diskWatch().known(path);
    }
    return true;
}

// Going back is the same rewrite with `before` and `after` swapped. Each entry names the bytes the
// file should hold now as well as those it is to get, so a file altered in the meantime stops the
// change instead of being overwritten.
bool RenumberAction::rewrite(const WorldChange& change, bool forward, const QString& title)
{
    std::vector<FileRewrite> rewrites;
    for (const Rewritten& file : change.files)
        rewrites.push_back(
            {file.path, forward ? file.before : file.after, forward ? file.after : file.before});
    if (const std::string failure = rewriteAllOrNothing(rewrites); !failure.empty()) {
        m_dialogs.reportError(m_window, title,
                              tr("No file was changed: %1").arg(fromLocalPath(failure)));
        return false;
    }
    return true;
}

// Reads the number of undo steps on both sides of the reload, and the order matters: if there were
// 5 steps and the reload adds one, undoneAt is 5 and madeAt is 6. step compares the stack with
// these numbers to learn whether this step is the next to be undone or redone.
void RenumberAction::reloadAsStep(const std::shared_ptr<WorldChange>& change, Document& document,
                                  std::string bytes)
{
    auto state = std::make_shared<TabStep>();
    state->undoneAt = document.shownText()->availableUndoSteps();
    document.reload(std::move(bytes), new WorldChangeStep(*this, change, document, state));
    state->madeAt = document.shownText()->availableUndoSteps();
    change->tabs.emplace_back(&document, state);
}

// Checks the tabs before it writes to the disk, and writes to the disk before it alters a tab, so
// a refusal comes while the tabs are still untouched. The lists are left to the callers, who move
// the change only after a true result.
bool RenumberAction::step(WorldChange& change, bool forward, Document* from, const QString& title)
{
    // The tabs of its files: a tab with edits made since cannot follow.
    std::vector<DocumentTab*> tabs;
    for (int i = 0; i < m_tabs.count(); ++i) {
        DocumentTab* tab = m_tabs.at(i);
        const QString name = tab->document().fileName();
        if (name.isEmpty() ||
            std::none_of(change.files.begin(), change.files.end(), [&name](const Rewritten& f) {
                return sameFile(f.path, localPath(name));
            }))
            continue;
        // `from` is exempt: its own undo or redo has just altered its text, so it may well count
        // as changed.
        if (&tab->document() != from && tab->document().changed()) {
            m_dialogs.reportError(
                m_window, title,
                tr("No file was changed: the tab of %1 holds edits not saved, made since the "
                   "renumbering. Take them back there first.")
                    .arg(fromLocalPath(localPath(name)
                                       .lexically_relative(std::filesystem::absolute(change.folder))
                                       .generic_string())));
            return false;
        }
        tabs.push_back(tab);
    }
    if (!rewrite(change, forward, title))
        return false;
    // The change comes by reference, but a new undo step has to share ownership of it. The owning
    // pointer is found in the lists because the callers leave the change there until this returns;
    // moving it earlier would leave `shared` null.
    const std::shared_ptr<WorldChange> shared = [&] {
        for (const auto& list : {&m_done, &m_undone})
            for (const std::shared_ptr<WorldChange>& c : *list)
                if (c.get() == &change)
                    return c;
        return std::shared_ptr<WorldChange>();
    }();
    for (DocumentTab* tab : tabs) {
        Document& document = tab->document();
        const QString name = document.fileName();
        const auto file =
            std::find_if(change.files.begin(), change.files.end(),
                         [&name](const Rewritten& f) { return sameFile(f.path, localPath(name)); });
        std::string bytes = forward ? file->after : file->before;
        tab->diskWatch().known(name);
        // This tab's text has already moved through its own stack. Another undo or redo here would
        // go one step too far.
        if (&document == from) {
            document.keepAsFile(std::move(bytes));
            continue;
        }
        // The tab's own step of the change, when it is next in its stack,
        // is taken back or made; otherwise the tab takes the bytes.
        std::shared_ptr<TabStep> own;
        // A document can have several entries, one for each reload as a step. The loop runs to the
        // end, so the latest one still alive is used.
        for (const auto& [d, state] : change.tabs)
            if (d == &document && state->alive)
                own = state;
        QTextDocument* text = document.shownText();
        // The step is next only when the stack stands exactly where it did. With undoneAt 5 and
        // madeAt 6, taking back needs `made` and 6 undo steps; making again needs it not made, a
        // redo at hand and 5 undo steps. At 7 steps a later edit lies on top, and a plain undo
        // would take that back instead.
        const bool next = own && (forward ? !own->made && text->isRedoAvailable() &&
                                                text->availableUndoSteps() == own->undoneAt
                                          : own->made && text->availableUndoSteps() == own->madeAt);
        if (next) {
            // The call below runs the step's own undo or redo, which would queue stepInTab for a
            // change already being stepped if the flag were down.
            const Raised raised(m_stepping);
            forward ? text->redo() : text->undo();
            document.keepAsFile(std::move(bytes));
        } else if (forward && shared) {
            // Making the change again gives the tab a new step in place of the one it lost, so the
            // change can be taken back from that tab again. Taking it back adds no such step.
            reloadAsStep(shared, document, std::move(bytes));
        } else {
            document.reload(std::move(bytes));
        }
    }
    return true;
}

void RenumberAction::stepInTab(const std::shared_ptr<WorldChange>& change, Document* document,
                               bool forward)
{
    std::vector<std::shared_ptr<WorldChange>>& from = forward ? m_undone : m_done;
    std::vector<std::shared_ptr<WorldChange>>& to = forward ? m_done : m_undone;
    const QString title = forward ? tr("Redo Renumber") : tr("Undo Renumber");
    // The whole list is searched, not just its end, because a tab may step a change that is not
    // the latest. Whether the files still allow it is left to step.
    const auto at = std::find(from.begin(), from.end(), change);
    // Reached, for example, when a tab redoes a change that a newer renumbering dropped from
    // m_undone: the tab's own stack may still hold the step.
    if (at == from.end()) {
        m_dialogs.reportError(m_window, title,
                              forward ? tr("The renumbering %1 cannot be made again here: it is "
                                           "made, or another change came after it.")
                                            .arg(change->title)
                                      : tr("The renumbering %1 cannot be taken back here: it is "
                                           "taken back already.")
                                            .arg(change->title));
    } else if (step(*change, forward, document, title)) {
        from.erase(at);
        to.push_back(change);
        updateActions();
        return;
    }
    // The tab's step goes back to what its file holds.
    for (const Rewritten& file : change->files)
        if (!document->fileName().isEmpty() && sameFile(file.path, localPath(document->fileName()))) {
            // With the flag down, this counter step would queue stepInTab the other way, and that
            // could take back or make the change in the other tabs and on the disk.
            const Raised raised(m_stepping);
            forward ? document->shownText()->undo() : document->shownText()->redo();
            document->keepAsFile(forward ? file.before : file.after);
        }
}

void RenumberAction::undo()
{
    if (m_done.empty())
        return;
    const std::shared_ptr<WorldChange> change = m_done.back();
    // No tab has moved yet, so there is no `from`, and any tab of these files with edits not saved
    // stops the undo. The change leaves m_done only on success, so after a refusal the same
    // command can be tried again.
    if (!step(*change, false, nullptr, tr("Undo Renumber")))
        return;
    m_done.pop_back();
    m_undone.push_back(change);
    updateActions();
}

void RenumberAction::redo()
{
    if (m_undone.empty())
        return;
    const std::shared_ptr<WorldChange> change = m_undone.back();
    if (!step(*change, true, nullptr, tr("Redo Renumber")))
        return;
    m_undone.pop_back();
    m_done.push_back(change);
    updateActions();
}

bool RenumberAction::applyToWorld(const renumber::Renumbering& plan,
                                  const std::filesystem::path& folder, const QString& title)
{
    // The tabs of the files it rewrites with edits not saved are saved
    // first, the builder asked; then the world's files on the disk, the
    // document's among them, all or none (each as the change was worked
    // out from, or none); then every tab of them, the change's step.
    auto change = std::make_shared<WorldChange>();
    change->title = QString::fromStdString(plan.title);
    change->folder = folder;
    std::vector<std::filesystem::path> paths;
    for (const renumber::FileChange& rewritten : plan.files) {
        // The change keeps its own copies of both texts, because it outlives the plan and the
        // world parsed in run.
        change->files.push_back({rewritten.path, std::string(rewritten.bytes),
                                 renumber::applyEdits(rewritten.bytes, rewritten.edits)});
        paths.push_back(rewritten.path);
    }
    // The order is needed: the plan was worked out over the tabs' unsaved texts, so saving brings
    // the disk to those same bytes. Rewriting first would find files that differ from `before` and
    // fail.
    if (!saveTabsOf(paths, folder, title) || !rewrite(*change, true, title))
        return false;
    for (const Rewritten& file : change->files)
        for (int i = 0; i < m_tabs.count(); ++i) {
            DocumentTab* tab = m_tabs.at(i);
            const QString name = tab->document().fileName();
            if (name.isEmpty() || !sameFile(localPath(name), file.path))
                continue;
            reloadAsStep(change, tab->document(), file.after);
            tab->diskWatch().known(name);
        }
    m_done.push_back(change);
    // Changes taken back earlier started from files that this one may have altered, so they can no
    // longer be made again.
    m_undone.clear();
    updateActions();
    return true;
}

void RenumberAction::run()
{
    const QString title = tr("Renumber");
    Document& document = m_current.document();
    TextArea& text = m_current.text();
    // The kind is read without a further test below, so a document that has none must stop here.
    if (!document.kind() || document.isLoading())
        return;
    // The world of the document's folder as the window reads it (its folder
    // and server), read here with its records' fields, the document's file
    // as its text stands.
    const WorldModel& model = m_current.model();
    const Server server = model.server();

    DocumentWorld world;
    QString note;
    const std::optional<std::filesystem::path> worldFolder =
        model.worldFolder().empty() ? std::nullopt
                                    : std::optional<std::filesystem::path>(model.worldFolder());
    // This one copy serves both the parsing and the replacement at the end, so the byte positions
    // in the plan fit the text they are applied to.
    const std::string bytes = document.bytes();
    if (const std::optional<std::filesystem::path> folder = worldFolder) {
        // The world as the tabs show it: the document's text, and every
        // tab's of the world with edits not saved, in place of its file.
        std::vector<ReplacedFile> replaced{{absolutePath(document.fileName()), bytes}};
        unsavedTabsOf(m_tabs, *folder, document, world.texts, replaced);
        world.folder = parseWorldFolder(*folder, server, replaced, RecordDetail::Fields);
        // One unread file is enough to stop, since references in it would keep the old number
        // unnoticed.
        if (!world.folder->unread.empty()) {
            const UnreadFile& unread = world.folder->unread.front();
            m_dialogs.reportError(
                m_window, title,
                tr("%1 cannot be read (%2): renumbering needs every file of the world.")
                    .arg(fromLocalPath(world.folder->folder.files[unread.listed].name),
                         QString::fromStdString(unread.failure)));
            return;
        }
        // A file can lie in the folder without being found in the parsed world. The index then
        // stays null and the document is parsed alone below.
        if (const std::optional<std::size_t> file =
                OpenWorld::fileOf(*world.folder, document.fileName())) {
            world.index = &world.folder->index;
            world.document = *file;
        }
    }
    if (!world.index) {
        // A document never saved is named as the window's title names it.
        const std::string name =
            document.fileName().isEmpty()
                ? "Untitled" + std::string(fileKindInfo(*document.kind()).extension)
                : absolutePath(document.fileName()).string();
        world.alone = parseFile(bytes, *document.kind(), server, name);
        world.document = world.aloneIndex.add(world.alone);
        world.index = &world.aloneIndex;
        note = tr("The document is in no world folder's index: only its own numbers change.");
    }

    const std::optional<RecordLocation> at =
        recordAt(world.index->file(world.document), world.document, document.lineEnd(),
                 text.textCursor().position());
    if (!at) {
        m_dialogs.reportError(m_window, title,
                              tr("Put the caret in the record to renumber (in a zone file, "
                                 "anywhere in the zone)."));
        return;
    }
    const ParsedRecord& record = world.index->record(*at);
    QString subject = QString::fromStdString(std::string(renumber::recordWord(record.type)) + " " +
                                             std::to_string(record.vnum));
    if (!record.name.empty() && record.type != RecordType::Shop)
        subject += ", " + QString::fromStdU16String(bytecodec::decode(record.name));
    const renumber::RenumberTarget target{record.type, record.vnum, at};
    const WorldIndex& index = *world.index;
    // Filled along with the list of index texts and kept until run ends, so it is there whenever
    // the dialog asks for a plan.
    std::deque<std::string> indexBytes;
    const std::vector<renumber::IndexText> indexes =
        world.folder ? renumber::readIndexTexts(world.folder->folder, indexBytes)
                     : std::vector<renumber::IndexText>{};
    // The dialog calls back with a number to get its plan. The references captured are to locals
    // of run, which stay alive because exec returns before they go.
    RenumberDialog dialog(
        subject, record.vnum,
        [&index, &target, &indexes](int to) {
            return renumber::planRenumbering(index, target, to, indexes);
        },
        note, m_window);
    if (dialog.exec() != QDialog::Accepted || !dialog.renumbering().possible())
        return;
    // The plan belongs to the dialog, which therefore has to live until the change is made.
    const renumber::Renumbering& plan = dialog.renumbering();

    if (world.folder) {
        // Read before the change, since the reload replaces the text the caret stands in.
        const int caret = text.textCursor().position();
        if (applyToWorld(plan, *worldFolder, title)) {
            QTextCursor stay(document.shownText());
            // characterCount includes the paragraph end Qt keeps after the last character, so the
            // last valid position is one less. A text of 100 characters counts 101, and a caret
            // that was at 104 goes to 100.
            stay.setPosition(std::min(caret, document.shownText()->characterCount() - 1));
            text.setTextCursor(stay);
        }
        return;
    }
    const renumber::FileChange* inDocument = nullptr;
    for (const renumber::FileChange& change : plan.files)
        if (change.file == world.document)
            inDocument = &change;
    // Without an edit there is no first or last one to measure from, and the lines below would
    // read past an empty list.
    if (!inDocument || inDocument->edits.empty())
        return;

    // One replacement from the first number changed to the last: one undo step.
    const std::size_t begin = inDocument->edits.front().span.begin;
    const std::size_t end = inDocument->edits.back().span.end;
    std::vector<renumber::Edit> edits = inDocument->edits;
    for (renumber::Edit& e : edits)
        e.span = {e.span.begin - begin, e.span.end - begin};
    const std::string replacement =
        renumber::applyEdits(std::string_view(bytes).substr(begin, end - begin), edits);
    // The document is replaced by character position and length, so both ends are converted,
    // measured in the old bytes because the text has not changed yet.
    const std::vector<std::size_t> positions =
        characterOffsets(bytes, document.lineEnd(), {begin, end});
    const int caret = text.textCursor().position();
    document.replace(
        {{static_cast<int>(positions[0]), static_cast<int>(positions[1] - positions[0])}},
        QString::fromStdU16String(bytecodec::decode(replacement, document.lineEnd())));
    // The caret stays where it was, as near as the new numbers allow.
    QTextCursor stay(document.shownText());
    stay.setPosition(std::min(caret, document.shownText()->characterCount() - 1));
    text.setTextCursor(stay);
}

} // namespace tessary
