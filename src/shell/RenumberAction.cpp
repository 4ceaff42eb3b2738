#include "shell/RenumberAction.h"

#include "common/ByteCodec.h"
#include "document/Document.h"
#include "document/FileKinds.h"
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
#include "world/AllOrNothing.h"
#include "widgets/PlatformDialogs.h"
#include "world/ParsedWorld.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

namespace tessary {

using namespace tessary::world;

namespace {

std::filesystem::path localPath(const QString& name)
{
    return std::filesystem::path(
        QFile::encodeName(QFileInfo(name).absoluteFilePath()).toStdString());
}

QString fromLocal(const std::string& name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

// The world the document is renumbered in: its world folder with the
// document's text in place of its file, or the document alone.
struct DocumentWorld {
    std::unique_ptr<ParsedWorld> folder;
    ParsedFile alone;
    WorldIndex aloneIndex;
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
    const std::vector<std::size_t> positions = characterOffsets(file.bytes, lineEnd, starts);
    const auto after =
        std::upper_bound(positions.begin(), positions.end(), static_cast<std::size_t>(caret));
    if (after == positions.begin())
        return std::nullopt;
    std::size_t r = static_cast<std::size_t>(after - positions.begin()) - 1;
    if (records[r].type == RecordType::ZoneCommand)
        r = 0;
    return RecordLocation{id, r};
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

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
        for (int i = 0; i + 1 < entries.size(); ++i)
            if (entries[i]->objectName() == QLatin1String("mnuRenumber"))
                before = entries[i + 1];
        editMenu->insertActions(before, {m_undo, m_redo});
    }
    updateActions();
}

void RenumberAction::updateActions()
{
    m_undo->setEnabled(m_done.has_value());
    m_undo->setText(m_done ? tr("Undo Renu&mber %1").arg(m_done->title) : tr("Undo Renu&mber"));
    m_redo->setEnabled(m_undone.has_value());
    m_redo->setText(m_undone ? tr("Redo Renumber %1").arg(m_undone->title) : tr("Redo Renumber"));
}

bool RenumberAction::saveTabsOf(const std::filesystem::path& folder, const QString& title)
{
    std::vector<DocumentTab*> unsaved;
    QStringList names;
    for (int i = 0; i < m_tabs.count(); ++i) {
        DocumentTab* tab = m_tabs.at(i);
        const Document& document = tab->document();
        if (!document.changed() || document.fileName().isEmpty())
            continue;
        const std::optional<std::filesystem::path> world =
            worldFolderOfFile(localPath(document.fileName()));
        if (world && sameFile(*world, folder)) {
            unsaved.push_back(tab);
            names << fromLocal(localPath(document.fileName())
                                   .lexically_relative(std::filesystem::absolute(folder))
                                   .generic_string());
        }
    }
    if (unsaved.empty())
        return true;
    if (m_dialogs.askYesNoCancel(m_window, title,
                                 tr("The change rewrites files of the world on the disk, and "
                                    "these tabs hold edits not saved:\n\n%1\n\nSave them all "
                                    "first? (No changes nothing.)")
                                     .arg(names.join(QLatin1Char('\n')))) !=
        PlatformDialogs::Answer::Yes)
        return false;
    for (DocumentTab* tab : unsaved) {
        const QString path = tab->document().fileName();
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

bool RenumberAction::apply(const WorldChange& change, bool forward, const QString& title)
{
    // The disk holds what the change starts from, or it is not made.
    for (const Rewritten& file : change.files) {
        std::string now;
        if (!readFileBytes(file.path, now) || now != (forward ? file.before : file.after)) {
            m_dialogs.reportError(
                m_window, title,
                tr("No file was changed: %1 is not as the renumbering %2 it.")
                    .arg(fromLocal(file.path.string()), forward ? tr("found") : tr("left")));
            return false;
        }
    }
    std::vector<FileRewrite> rewrites;
    for (const Rewritten& file : change.files)
        rewrites.push_back(
            {file.path, forward ? file.before : file.after, forward ? file.after : file.before});
    if (const std::string failure = rewriteAllOrNothing(rewrites); !failure.empty()) {
        m_dialogs.reportError(m_window, title,
                              tr("No file was changed: %1").arg(fromLocal(failure)));
        return false;
    }
    // Every open tab of a rewritten file takes its new text in the same step.
    for (const Rewritten& file : change.files)
        for (int i = 0; i < m_tabs.count(); ++i) {
            DocumentTab* tab = m_tabs.at(i);
            const QString name = tab->document().fileName();
            if (name.isEmpty() || !sameFile(localPath(name), file.path))
                continue;
            tab->document().reload(forward ? file.after : file.before);
            tab->diskWatch().known(name);
        }
    return true;
}

void RenumberAction::undo()
{
    if (!m_done)
        return;
    const QString title = tr("Undo Renumber");
    if (!saveTabsOf(m_done->folder, title) || !apply(*m_done, false, title))
        return;
    m_undone = std::move(m_done);
    m_done.reset();
    updateActions();
}

void RenumberAction::redo()
{
    if (!m_undone)
        return;
    const QString title = tr("Redo Renumber");
    if (!saveTabsOf(m_undone->folder, title) || !apply(*m_undone, true, title))
        return;
    m_done = std::move(m_undone);
    m_undone.reset();
    updateActions();
}

void RenumberAction::run()
{
    const QString title = tr("Renumber");
    Document& document = m_current.document();
    TextArea& text = m_current.text();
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
    // A world's change is made on the disk: what the tabs hold is saved first.
    if (worldFolder && !saveTabsOf(*worldFolder, title))
        return;
    const std::string bytes = document.bytes();
    if (const std::optional<std::filesystem::path> folder = worldFolder) {
        const ReplacedFile replaced{localPath(document.fileName()), bytes};
        world.folder = parseWorldFolder(*folder, server, {&replaced, 1}, RecordDetail::Fields);
        if (!world.folder->unread.empty()) {
            const UnreadFile& unread = world.folder->unread.front();
            m_dialogs.reportError(
                m_window, title,
                tr("%1 cannot be read (%2): renumbering needs every file of the world.")
                    .arg(fromLocal(world.folder->folder.files[unread.listed].name),
                         QString::fromStdString(unread.failure)));
            return;
        }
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
                : localPath(document.fileName()).string();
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
    std::deque<std::string> indexBytes;
    const std::vector<renumber::IndexText> indexes =
        world.folder ? renumber::readIndexTexts(world.folder->folder, indexBytes)
                     : std::vector<renumber::IndexText>{};
    RenumberDialog dialog(
        subject, record.vnum,
        [&index, &target, &indexes](int to) {
            return renumber::planRenumbering(index, target, to, indexes);
        },
        note, m_window);
    if (dialog.exec() != QDialog::Accepted || !dialog.renumbering().possible())
        return;
    const renumber::Renumbering& plan = dialog.renumbering();

    if (world.folder) {
        // The world's files on the disk, the document's among them, all or
        // none; then every tab of them.
        WorldChange change{QString::fromStdString(plan.title), *worldFolder, {}};
        for (const renumber::FileChange& rewritten : plan.files)
            change.files.push_back({rewritten.path, std::string(rewritten.bytes),
                                    renumber::applyEdits(rewritten.bytes, rewritten.edits)});
        const int caret = text.textCursor().position();
        if (!apply(change, true, title))
            return;
        QTextCursor stay(document.shownText());
        stay.setPosition(std::min(caret, document.shownText()->characterCount() - 1));
        text.setTextCursor(stay);
        m_done = std::move(change);
        m_undone.reset();
        updateActions();
        return;
    }
    const renumber::FileChange* inDocument = nullptr;
    for (const renumber::FileChange& change : plan.files)
        if (change.file == world.document)
            inDocument = &change;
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
