/*
 * Turns a position in the text or a record's type and vnum into a place to go to, a list of
 * references or a tooltip, and moves the caret there. A query first calls records(), which pairs
 * the front document's live records with the world as last read; file numbers in the results are
 * looked up in that same world. Records of other open tabs are taken from their texts and stand in
 * for their files on disk. Jumps pass through goTo(), which notes the caret's place before show()
 * moves it or asks for another file to be opened.
 */
#include "navigate/Navigator.h"

#include "common/ByteCodec.h"
#include "document/Document.h"
#include "document/LocalPath.h"
#include "model/WorldModel.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"

#include <QEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace tessary {

namespace {

// For names taken from the records, which are bytes in the world files' encoding and not UTF-8;
// fromUtf8 below is for the wording the navigate functions make.
QString textOf(std::string_view bytes)
{
    return QString::fromStdU16String(bytecodec::decode(bytes, LineEnd::Lf));
}

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

Navigator::Navigator(CurrentDocument& current, QObject* parent)
    : QObject(parent), m_current(current)
{
    // The filter moves with the document in front: it is taken off the old viewport before it goes
    // on the new one, so that a click or tooltip in a tab behind is not handled here.
    m_current.follow(this, [this](QObject*) {
        if (m_viewport)
            m_viewport->removeEventFilter(this);
        m_viewport = m_current.text().viewport();
        m_viewport->installEventFilter(this);
    });
}

Navigator::~Navigator() = default;

// Takes the newest world into m_world, which also keeps alive the index that the returned Records
// points to. The next call may replace it, so a file number in a Place is to be used before then:
// pathOf, fileNameOf and targetOf look it up in m_world as it is at that moment.
navigate::Records Navigator::records()
{
    m_world = m_current.model().world();
    // Without a world folder, or before it is read, the search has the document's own records to
    // go by.
    if (!m_world)
        return navigate::Records{m_current.model().documentRecords(), nullptr, std::nullopt};
    return navigate::Records{m_current.model().documentRecords(), &m_world->index,
                             m_current.model().documentFile()};
}

// Needs m_world set, as it is after a records() call that gave a place with a file number.
QString Navigator::pathOf(std::size_t file) const
{
    return fromLocalPath(m_world->index.file(file).name);
}

QString Navigator::fileNameOf(std::size_t file) const
{
    const std::filesystem::path path(m_world->index.file(file).name);
    return fromLocalPath(path.lexically_relative(m_current.model().worldFolder()).generic_string());
}

QString Navigator::fileNameOf(const navigate::Place& place) const
{
    return place.file ? fileNameOf(*place.file) : documentFileName();
}

QString Navigator::fileNameOf(const navigate::SearchEntry& entry) const
{
    // `other` is an index into m_otherPaths as the last recordSearch() filled it, so entries of an
    // earlier search must not be used after a new one.
    if (entry.other)
        return nameInWorld(m_otherPaths.value(static_cast<qsizetype>(*entry.other)));
    return fileNameOf(entry.place);
}

// Gathers the records in three steps: the front document and the world, less the files open in
// other tabs, then the records of those tabs. Leaving the files out first keeps a record from
// being listed twice, once as saved and once as edited.
navigate::RecordSearch Navigator::recordSearch()
{
    const navigate::Records all = records();
    // The other open documents' records as their texts stand, in place of
    // their files as the world read them.
    m_otherPaths.clear();
    std::vector<const CurrentDocument::Parts*> others;
    for (const CurrentDocument::Parts& open : m_current.open())
        if (open.document != &m_current.document() && !open.document->fileName().isEmpty()) {
            // Both lists grow together, so index k below means the same document in each. A
            // document without a file name is passed over, since an empty path would stand for the
            // document in front.
            others.push_back(&open);
            m_otherPaths << open.document->fileName();
        }
    std::vector<std::size_t> leftOut;
    if (m_world && !others.empty()) {
        // Canonical paths are compared, so that a file opened through a link or a relative path is
        // still matched with the world's name for it.
        QStringList canonical;
        for (const QString& path : m_otherPaths)
            canonical << QFileInfo(path).canonicalFilePath();
        for (std::size_t file = 0; file < m_world->index.fileCount(); ++file)
            if (canonical.contains(QFileInfo(pathOf(file)).canonicalFilePath()))
                leftOut.push_back(file);
    }
    navigate::RecordSearch search = navigate::RecordSearch::of(all, leftOut);
    // The loop copies the record, which is why its name may be moved out without harming the live
    // one. Zone commands are skipped, and the offset is that of the record's hash line in the
    // tab's text.
    for (std::size_t k = 0; k < others.size(); ++k)
        for (world::LiveRecord record : others[k]->model->documentRecords().records())
            if (record.type != world::RecordType::ZoneCommand)
                search.add({record.type, record.vnum, std::move(record.name),
                            navigate::Place{std::nullopt, record.hashLine.begin}, k});
    return search;
}

QString Navigator::documentFileName() const
{
    return nameInWorld(m_current.document().fileName());
}

// A file in the world folder is named relative to it: with the folder /mud/lib/world,
// /mud/lib/world/wld/30.wld becomes wld/30.wld. For /mud/notes.txt the relative path would be
// ../../notes.txt, which begins with "..", so the bare file name is given instead.
QString Navigator::nameInWorld(const QString& name) const
{
    if (name.isEmpty())
        return tr("Untitled");
    if (!m_current.model().worldFolder().empty()) {
        const std::filesystem::path path = localPath(QFileInfo(name).absoluteFilePath());
        const std::filesystem::path relative =
            path.lexically_relative(m_current.model().worldFolder());
        if (!relative.empty() && *relative.begin() != "..")
            return fromLocalPath(relative.generic_string());
    }
    return QFileInfo(name).fileName();
}

GoToTarget Navigator::targetOf(const navigate::Place& place)
{
    return targetIn(m_world.get(), place);
}

GoToTarget Navigator::targetOf(const navigate::SearchEntry& entry)
{
    // The offset comes from a live text, where one byte is one character, so it needs no
    // conversion as an offset in a file does.
    if (entry.other)
        return GoToTarget{m_otherPaths.value(static_cast<qsizetype>(*entry.other)),
                          static_cast<int>(entry.place.offset)};
    return targetOf(entry.place);
}

GoToTarget Navigator::targetIn(const world::ParsedWorld* world, const navigate::Place& place)
{
    // An empty path means the document in front, whose offsets are already character positions.
    if (!place.file || !world)
        return GoToTarget{QString(), static_cast<int>(place.offset)};
    // World offsets count bytes of the file, while the caret counts characters of the text. In a
    // file with CRLF line ends, the A of "#1\r\nA" is byte 4 but character 3. An offset past the
    // end is held to the file's size.
    const std::string_view bytes = world->index.file(*place.file).bytes;
    // The character the file's text shows the byte at, its line ends read
    // as the editor reads them when it opens the file.
    const std::vector<std::size_t> at =
        characterOffsets(bytes, prevailingLineEnd(bytes), {std::min(place.offset, bytes.size())});
    return GoToTarget{fromLocalPath(world->index.file(*place.file).name),
                      static_cast<int>(at.front())};
}

// The file name is empty for a document not yet saved, which showPlace() reads as the document in
// front.
navigate::CaretPlace Navigator::caretPlace() const
{
    return {localBytes(m_current.document().fileName()), m_current.text().textCursor().position()};
}

void Navigator::rememberPlace()
{
    m_history.jumpedFrom(caretPlace());
    emit historyChanged();
}

void Navigator::goTo(const GoToTarget& target)
{
    // Must come before show(), which moves the caret or has another document brought to the front;
    // afterwards the place left could no longer be told.
    rememberPlace();
    show(target);
}

bool Navigator::goBack()
{
    // Uses showPlace() and not goTo(), because goTo() would record a new jump and so empty the
    // forward list.
    const std::optional<navigate::CaretPlace> place = m_history.back(caretPlace());
    if (place)
        showPlace(*place);
    // Sent even when there was no place to go to, since back() may have dropped places equal to
    // the caret's and left the list empty.
    emit historyChanged();
    return place.has_value();
}

bool Navigator::goForward()
{
    const std::optional<navigate::CaretPlace> place = m_history.forward(caretPlace());
    if (place)
        showPlace(*place);
    emit historyChanged();
    return place.has_value();
}

void Navigator::showPlace(const navigate::CaretPlace& place)
{
    // A place of a file: in its tab (the document in front when that is
    // the file), else in a new tab it opens in. One of no file: in front.
    const QString path = fromLocalPath(place.file);
    // Compared as files and not as strings, so that another spelling of the same path does not ask
    // for the open file again.
    const bool here =
        path.isEmpty() || QFileInfo(path) == QFileInfo(m_current.document().fileName());
    show(GoToTarget{here ? QString() : path, place.position});
}

void Navigator::show(const GoToTarget& target)
{
    // From a dialog (Go to Record) the keys come back to the main window,
    // with or without a window manager to give them.
    m_current.text().window()->activateWindow();
    // For a named file the caret is left to whoever handles openRequested; the position goes along
    // unclamped, as that text may not be loaded yet.
    if (!target.path.isEmpty()) {
        emit openRequested(target.path, target.position);
        return;
    }
    // A remembered place may lie past the end of a text that has since become shorter, so it is
    // clamped. characterCount() includes the final paragraph mark: an empty document has 1, and
    // its last valid position is 0.
    QTextCursor caret(m_current.text().document());
    caret.setPosition(
        std::clamp(target.position, 0, m_current.text().document()->characterCount() - 1));
    m_current.text().setTextCursor(caret);
    m_current.text().centerCursor();
    m_current.text().setFocus();
}

std::optional<GoToTarget> Navigator::definitionOf(world::RecordType type, int vnum)
{
    return targetOfDefinition(navigate::definitionOf(records(), type, vnum), type, vnum);
}

std::optional<QString> Navigator::nameOf(world::RecordType type, int vnum)
{
    const std::optional<navigate::Definition> found = navigate::definitionOf(records(), type, vnum);
    // No value means that no such record was found; a record found without a name gives an empty
    // string.
    if (!found)
        return std::nullopt;
    return textOf(found->name);
}

// Both failures send a message and return false before goTo(), so a jump that finds nothing leaves
// the history as it was.
bool Navigator::goToDefinitionAt(int position)
{
    const navigate::Records all = records();
    const std::optional<navigate::NamedRecord> number =
        navigate::numberAt(all.document, static_cast<std::size_t>(std::max(position, 0)));
    if (!number) {
        emit message(tr("The caret is on no number that names a record."));
        return false;
    }
    const std::optional<GoToTarget> target = targetOfDefinition(
        navigate::definitionOf(all, number->type, number->vnum), number->type, number->vnum);
    if (!target) {
        emit message(fromUtf8(navigate::notFound(number->type, number->vnum)));
        return false;
    }
    goTo(*target);
    return true;
}

std::optional<GoToTarget>
Navigator::targetOfDefinition(const std::optional<navigate::Definition>& found,
                              world::RecordType type, int vnum)
{
    // The order of choice is the document in front, then the texts of the other tabs, then the
    // world's file as read. A tab comes before the file because its text may hold edits that are
    // not on disk, where the offset found in the file would be wrong.
    if (found && !found->place.file)
        return targetOf(found->place);
    if (std::optional<GoToTarget> open = definitionInOpenDocuments(type, vnum))
        return open;
    if (!found)
        return std::nullopt;
    return targetOf(found->place);
}

std::optional<GoToTarget> Navigator::definitionInOpenDocuments(world::RecordType type,
                                                               int vnum) const
{
    // The first match in the order of the open documents wins. Documents without a file name are
    // passed over, for their empty path would send the caret into the document in front.
    for (const CurrentDocument::Parts& open : m_current.open()) {
        if (open.document == &m_current.document() || open.document->fileName().isEmpty())
            continue;
        for (const world::LiveRecord& record : open.model->documentRecords().records())
            if (record.type == type && record.vnum == vnum)
                return GoToTarget{open.document->fileName(), static_cast<int>(record.span.begin)};
    }
    return std::nullopt;
}

bool Navigator::goToDefinition()
{
    return goToDefinitionAt(m_current.text().textCursor().position());
}

std::optional<ReferenceList> Navigator::referencesAt(int position)
{
    const navigate::Records all = records();
    const std::size_t at = static_cast<std::size_t>(std::max(position, 0));
    // A number that names a record goes before the record around it: on a number inside a room,
    // the references are those of the record it names, and elsewhere in the room those of the room
    // itself.
    std::optional<navigate::NamedRecord> named = navigate::numberAt(all.document, at);
    if (!named)
        named = navigate::recordAt(all.document, at);
    if (!named)
        return std::nullopt;
    return referencesTo(named->type, named->vnum);
}

// Lists the references in two passes: first the document in front and the world's files, then the
// other open tabs from their texts. Files open in such a tab are dropped from the first pass so
// that they are not counted twice.
ReferenceList Navigator::referencesTo(world::RecordType type, int vnum)
{
    const navigate::Records all = records();
    ReferenceList list;
    list.type = type;
    list.vnum = vnum;
    const std::vector<navigate::FoundReference> found = navigate::referencesTo(all, type, vnum);
    list.references.reserve(found.size());
    const QString documentName = documentFileName();
    QStringList openElsewhere;
    for (const CurrentDocument::Parts& open : m_current.open())
        if (open.document != &m_current.document() && !open.document->fileName().isEmpty())
            openElsewhere << QFileInfo(open.document->fileName()).canonicalFilePath();
    // A file's characters are counted once for all its references (they
    // come in the order of its bytes).
    std::size_t first = 0;
    // Takes one run [first, last) of references in the same file at a time, which relies on the
    // search giving a file's references next to each other.
    while (first < found.size()) {
        std::size_t last = first + 1;
        while (last < found.size() && found[last].place.file == found[first].place.file)
            ++last;
        const std::optional<std::size_t> file = found[first].place.file;
        std::vector<int> positions;
        if (file) {
            const std::string_view bytes = m_world->index.file(*file).bytes;
            // Offsets are converted in one call per file and then matched back. For references at
            // bytes 40 and 10 the sorted offsets are 10 and 40, so the first reference finds its
            // character at index 1. Equal offsets share a character, so the first match will do.
            std::vector<std::size_t> offsets;
            for (std::size_t i = first; i < last; ++i)
                offsets.push_back(std::min(found[i].place.offset, bytes.size()));
            std::sort(offsets.begin(), offsets.end());
            const std::vector<std::size_t> characters =
                characterOffsets(bytes, prevailingLineEnd(bytes), offsets);
            for (std::size_t i = first; i < last; ++i) {
                const auto it = std::lower_bound(offsets.begin(), offsets.end(),
                                                 std::min(found[i].place.offset, bytes.size()));
                positions.push_back(static_cast<int>(characters[it - offsets.begin()]));
            }
        }
        const QString path = file ? pathOf(*file) : QString();
        const QString name = file ? fileNameOf(*file) : documentName;
        // A file open in another tab: its references are its text's as it
        // stands, below.
        if (file && openElsewhere.contains(QFileInfo(path).canonicalFilePath())) {
            first = last;
            continue;
        }
        for (std::size_t i = first; i < last; ++i) {
            navigate::FoundReference reference = found[i];
            int character = static_cast<int>(reference.place.offset);
            // A file's reference takes its converted position and keeps the line the search gave.
            // One in the document in front already has a character position, and its line is
            // worked out from the text.
            if (file)
                character = positions[i - first];
            else
                reference.line = m_current.document().lineOfPosition(character) + 1;
            list.references.push_back(ListedReference{name, reference.line,
                                                      fromUtf8(navigate::describe(reference)),
                                                      GoToTarget{path, character}});
        }
        ++list.files;
        first = last;
    }
    for (const CurrentDocument::Parts& open : m_current.open()) {
        if (open.document == &m_current.document() || open.document->fileName().isEmpty())
            continue;
        // With a null index, the search covers this tab's own records and not the world again.
        const navigate::Records tab{open.model->documentRecords(), nullptr, std::nullopt};
        const std::vector<navigate::FoundReference> inTab = navigate::referencesTo(tab, type, vnum);
        if (inTab.empty())
            continue;
        const QString name = nameInWorld(open.document->fileName());
        for (navigate::FoundReference reference : inTab) {
            const int character = static_cast<int>(reference.place.offset);
            reference.line = open.document->lineOfPosition(character) + 1;
            list.references.push_back(
                ListedReference{name, reference.line, fromUtf8(navigate::describe(reference)),
                                GoToTarget{open.document->fileName(), character}});
        }
        ++list.files;
    }
    // Made last, because its counts must cover both passes.
    list.summary = fromUtf8(navigate::referenceCount(list.type, list.vnum, list.references.size(),
                                                     static_cast<std::size_t>(list.files)));
    return list;
}

// An empty string means there is no number at the position; a number whose record is not found
// still gets a text saying so. For vnum 3001 named Temple Square, the kind's word is followed by
// "3001: Temple Square", with the exits on a second line if it has some.
QString Navigator::describeNumberAt(int position)
{
    const navigate::Records all = records();
    const std::optional<navigate::NamedRecord> number =
        navigate::numberAt(all.document, static_cast<std::size_t>(std::max(position, 0)));
    if (!number)
        return {};
    const std::optional<navigate::Definition> found =
        navigate::definitionOf(all, number->type, number->vnum);
    if (!found)
        return fromUtf8(navigate::notFound(number->type, number->vnum));
    QString text =
        fromUtf8(navigate::kindWord(number->type, true)) + ' ' + QString::number(number->vnum);
    if (found->name.empty())
        return text;
    // For a shop, the name found is its keeper's, so it is worded as such.
    if (number->type == world::RecordType::Shop)
        return text + tr(", keeper %1").arg(textOf(found->name));
    text += ": " + textOf(found->name);
    if (!found->exits.empty())
        text += '\n' + tr("Exits: %1").arg(fromUtf8(navigate::exitList(found->exits)));
    return text;
}

bool Navigator::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport kept from the start: while the text area is being
    // destroyed its viewport still has events, and the area must not be
    // asked for anything then.
    if (watched == m_viewport &&
        (event->type() == QEvent::ToolTip || event->type() == QEvent::MouseButtonRelease)) {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const int position = m_current.text().cursorForPosition(help->pos()).position();
            const QString tip = describeNumberAt(position);
            if (tip.isEmpty()) {
                // Off a number: the text area's own tooltip, if it has one.
                QToolTip::hideText();
                return QObject::eventFilter(watched, event);
            }
            // The tip is shown here, and returning true keeps the text area from handling the same
            // event with a tooltip of its own.
            QToolTip::showText(help->globalPos(), tip, m_current.text().viewport());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A Ctrl+drag that selected text is not taken as a jump. The release itself is still
            // passed on below, so the text area finishes its own handling of the click.
            if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier) &&
                !m_current.text().textCursor().hasSelection()) {
                // The position is worked out now, while the mouse point still fits what the view
                // shows; the queued call runs in a later turn of the event loop.
                const int position =
                    m_current.text().cursorForPosition(mouse->position().toPoint()).position();
                // After the click has put the caret where it was made.
                QMetaObject::invokeMethod(
                    this, [this, position] { goToDefinitionAt(position); }, Qt::QueuedConnection);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessary
