#include "shell/RenumberAction.h"

#include "common/ByteCodec.h"
#include "common/PlatformDialogs.h"
#include "common/Settings.h"
#include "document/Document.h"
#include "document/FileKinds.h"
#include "renumber/AllOrNothing.h"
#include "renumber/IndexFiles.h"
#include "renumber/Renumbering.h"
#include "shell/RenumberDialog.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"
#include "world/ParsedWorld.h"

#include <QFile>
#include <QFileInfo>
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

} // namespace

RenumberAction::RenumberAction(CurrentDocument& current, PlatformDialogs& dialogs, QWidget* window)
    : QObject(window), m_current(current), m_dialogs(dialogs), m_window(window)
{
}

void RenumberAction::run()
{
    const QString title = tr("Renumber");
    Document& document = m_current.document();
    TextArea& text = m_current.text();
    if (!document.kind() || document.isLoading())
        return;
    const std::string bytes = document.bytes();
    const Server server =
        serverFromName(programSettings().value(settingsKey::kServer).toString().toStdString())
            .value_or(world::kDefaultServer);

    DocumentWorld world;
    QString note;
    if (const std::optional<std::filesystem::path> folder =
            document.fileName().isEmpty() ? std::nullopt
                                          : worldFolderOfFile(localPath(document.fileName()))) {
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
        for (std::size_t f = 0; f < world.folder->index.fileCount(); ++f)
            if (world.folder->index.file(f).bytes.data() == bytes.data()) {
                world.index = &world.folder->index;
                world.document = f;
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

    // The files on the disk first, all or none: the document only once they
    // are written.
    std::vector<std::string> texts;
    texts.reserve(plan.files.size());
    std::vector<renumber::FileRewrite> rewrites;
    const renumber::FileChange* inDocument = nullptr;
    for (const renumber::FileChange& change : plan.files) {
        if (change.file == world.document) {
            inDocument = &change;
            continue;
        }
        texts.push_back(renumber::applyEdits(change.bytes, change.edits));
        rewrites.push_back({change.path, change.bytes, texts.back()});
    }
    if (const std::string failure = renumber::rewriteAllOrNothing(rewrites); !failure.empty()) {
        m_dialogs.reportError(m_window, title,
                              tr("No file was changed: %1").arg(fromLocal(failure)));
        return;
    }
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
