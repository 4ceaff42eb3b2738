#include "shell/RecordEditor.h"

#include "common/LineChanges.h"
#include "document/Document.h"
#include "document/LocalPath.h"
#include "mobiles/AddMobE.h"
#include "mobiles/AddMobS.h"
#include "mobiles/MobileRecord.h"
#include "model/WorldModel.h"
#include "objects/AddObject.h"
#include "objects/ObjectRecord.h"
#include "recorddialog/DocumentHost.h"
#include "renumber/Referrers.h"
#include "renumber/Renumbering.h"
#include "rooms/AddExtraDesc.h"
#include "rooms/AddZoneCmd.h"
#include "rooms/ExtraDescRecord.h"
#include "rooms/FormAddRoom.h"
#include "rooms/NewZone.h"
#include "rooms/RoomRecord.h"
#include "rooms/ZoneCommandRecord.h"
#include "rooms/ZoneHeader.h"
#include "shops/AddShop.h"
#include "shops/ShopRecord.h"
#include "view/CurrentDocument.h"
#include "view/TextArea.h"
#include "widgets/PlatformDialogs.h"
#include "widgets/TextBytes.h"
#include "world/Dialect.h"
#include "world/ParsedFile.h"
#include "world/RecordPlace.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTextBlock>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>

namespace tessary {

namespace {

// How a status message names a record of each type.
struct TypeName {
    world::RecordType type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {
    {world::RecordType::Room, "room"},
    {world::RecordType::Mobile, "mobile"},
    {world::RecordType::Object, "object"},
    {world::RecordType::Zone, "zone"},
    {world::RecordType::ZoneCommand, "zone command"},
    {world::RecordType::Shop, "shop"},
};

QString recordName(world::RecordType type, int vnum)
{
    const char* name = "record";
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type)
            name = entry.name;
    return QStringLiteral("%1 #%2").arg(QString::fromLatin1(name)).arg(vnum);
}

QString recordName(const world::LiveRecord& record)
{
    return recordName(record.type, record.vnum);
}

// The record's text as the program builds records: lines ending CR LF.
std::string withCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

constexpr int kMessageTime = 10000;

} // namespace

// One record dialog, filled, as the commands use it.
struct RecordEditor::Editing {
    ModalWindow* window;
    std::function<std::string()> unchanged; // the record built from what the dialog shows
    std::function<void(RecordTarget)> setTarget;
    std::function<void()> clear;
    QString what; // the dialog's record type: "room"
};

namespace {

template <class Dialog, class Fields>
RecordEditor::Editing editingIn(Dialog* dialog, const Fields& fields,
                                std::string (*build)(const Fields&), const QString& what)
{
    dialog->setFields(fields);
    return {dialog, [dialog, build] { return build(dialog->fields()); },
            [dialog](RecordTarget target) { dialog->setTarget(std::move(target)); },
            [dialog] { dialog->ClearFields(); }, what};
}

} // namespace

RecordEditor::RecordEditor(QMainWindow& window, QMenu& editMenu, CurrentDocument& current,
                           DocumentHost& host, SharedWindows& windows, PlatformDialogs& dialogs)
    : QObject(&window), m_window(window), m_current(current), m_host(host), m_windows(windows),
      m_dialogs(dialogs)
{
    editMenu.addSeparator();
    m_edit = editMenu.addAction(tr("Ed&it Record..."), this, &RecordEditor::editRecord);
    m_edit->setObjectName("mnuEditRecord");
    m_edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_clone = editMenu.addAction(tr("C&lone Record..."), this, &RecordEditor::cloneRecord);
    m_clone->setObjectName("mnuCloneRecord");
    m_clone->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    m_deleteRecord = editMenu.addAction(tr("Delete Rec&ord..."), this, &RecordEditor::deleteRecord);
    m_deleteRecord->setObjectName("mnuDeleteRecord");
    m_deleteRecord->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    m_current.follow(this, [this](QObject* context) {
        connect(&m_current.document(), &Document::kindChanged, context, [this] { update(); });
        connect(&m_current.document(), &Document::reset, context, [this] { update(); });
        update();
        m_current.text().viewport()->installEventFilter(this);
    });
}

void RecordEditor::update()
{
    const bool known = m_current.document().kind().has_value();
    m_edit->setEnabled(known);
    m_clone->setEnabled(known);
    m_deleteRecord->setEnabled(known);
}

void RecordEditor::deleteRecord()
{
    const QString command = tr("Delete Record");
    if (!m_current.document().kind() || m_current.document().isLoading())
        return;
    const int position = m_current.text().textCursor().position();
    const std::optional<world::LiveRecord> live = m_current.model().recordAt(position);
    if (!live) {
        tell(tr("%1: the caret stands in no record.").arg(command));
        return;
    }
    if (live->type == world::RecordType::Zone) {
        tell(tr("%1: a zone file needs its header; %2 stays.").arg(command, recordName(*live)));
        return;
    }
    // What refers to it: the document's records as they stand, and the
    // records of the world's other files as they are on disk; each file
    // named as in the world folder ("wld/30.wld").
    QStringList referrers;
    const std::string ownPath = localBytes(m_current.document().fileName());
    const QString ownName = QString::fromStdString(renumber::shownName(ownPath));
    {
        // The document as it stands, read with its records' fields.
        const std::string text =
            m_current.model().textOf(0, m_current.model().documentRecords().length());
        const world::ParsedFile parsed = world::parseFile(text, *m_current.document().kind(),
                                                          m_current.model().server(), ownPath);
        world::WorldIndex alone;
        alone.add(parsed);
        renumber::Referrers finder(alone);
        for (const renumber::Referrer& referrer : finder.of(live->type, live->vnum)) {
            const world::ParsedRecord& from = alone.record(referrer.from);
            if (from.span.begin == live->span.begin)
                continue;
            const auto line = std::count(text.begin(),
                                         text.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                            referrer.span.begin, text.size())),
                                         '\n') +
                              1;
            referrers << tr("%1 line %2: %3")
                             .arg(ownName)
                             .arg(line)
                             .arg(recordName(from.type, from.vnum));
        }
    }
    // The document's own file in the world is its text, listed above.
    const std::optional<std::size_t> own = m_current.model().documentFile();
    if (const std::shared_ptr<const world::ParsedWorld> world = m_current.model().world()) {
        // The renumbering's finder: every number naming the record.
        const auto list = [&](const renumber::Referrer& referrer) {
            if (referrer.from.file == own)
                return;
            const world::ParsedFile& in = world->index.file(referrer.from.file);
            const world::ParsedRecord& from = world->index.record(referrer.from);
            const std::size_t offset = std::min(referrer.span.begin, in.bytes.size());
            const auto line =
                std::count(in.bytes.begin(), in.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                           '\n') +
                1;
            referrers << tr("%1 line %2: %3")
                             .arg(QString::fromStdString(renumber::shownName(in.name)))
                             .arg(line)
                             .arg(recordName(from.type, from.vnum));
        };
        renumber::Referrers finder(world->index);
        for (const renumber::Referrer& referrer : finder.of(live->type, live->vnum))
            list(referrer);
    }
    if (!referrers.isEmpty() &&
        !m_dialogs.askDeleteListed(&m_window, command,
                                   tr("%1 is referred to by these %2 numbers. Delete it all "
                                      "the same?")
                                       .arg(recordName(*live))
                                       .arg(referrers.size()),
                                   referrers))
        return;
    // A zone command is its line alone: the comment lines after it, and after
    // the last one the zone's end, stay.
    std::size_t end = live->span.end;
    if (live->type == world::RecordType::ZoneCommand)
        end = std::min(end, live->hashLine.end + 1);
    const int begin = static_cast<int>(live->span.begin);
    m_current.document().replace({{begin, static_cast<int>(end) - begin}}, QString());
    putCaretAt(begin);
}

void RecordEditor::editRecord()
{
    open(Mode::Edit);
}

void RecordEditor::cloneRecord()
{
    open(Mode::Clone);
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on a record's "#" line opens the record.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_current.text().viewport() &&
        !m_current.document().isLoading()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int position =
            m_current.text().cursorForPosition(mouse->position().toPoint()).position();
        const std::optional<world::LiveRecord> record = m_current.model().recordAt(position);
        if (record && static_cast<std::size_t>(position) >= record->hashLine.begin &&
            static_cast<std::size_t>(position) <= record->hashLine.end) {
            putCaretAt(position);
            editRecord();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RecordEditor::addCopy(world::RecordType type, int after, std::string_view built,
                           std::vector<AddedExit> exits)
{
    // A zone command has no number: its copy follows it. A numbered record
    // goes where its number belongs in the file, for the server's binary
    // search to find it (and the records after it).
    std::optional<int> vnum;
    if (type != world::RecordType::ZoneCommand)
        if (const std::optional<FileKind> kind = m_current.document().kind()) {
            const world::ParsedFile copy = world::parseFile(
                built, *kind, world::dialectOf(m_current.model().server()).recordsReadAs);
            if (!copy.records().empty() && copy.records().front().type == type)
                vnum = copy.records().front().vnum;
        }
    if (!vnum) {
        m_host.putRecordWithExits(after, 0, built, std::move(exits));
        putCaretAt(after);
        return;
    }
    putCaretAt(
        static_cast<int>(world::numberedPlace(m_current.model().documentRecords(), type, *vnum)));
    m_host.insertRecordWithExits(built, std::move(exits));
}

void RecordEditor::putCaretAt(int position)
{
    QTextCursor caret = m_current.text().textCursor();
    caret.setPosition(position);
    m_current.text().setTextCursor(caret);
}

void RecordEditor::tell(const QString& text)
{
    m_window.statusBar()->showMessage(text, kMessageTime);
}

// The record under the caret read from the document as it stands.
struct RecordEditor::Opened {
    world::LiveRecord live;
    std::string text;  // the record's characters, lines ending LF
    std::string bytes; // the whole document, lines ending CR LF
    std::size_t begin; // the record's bytes: [begin, end) of `bytes`
    std::size_t end;
    world::ParsedFile file; // `bytes` read for the dialogs' fields
    std::size_t index;      // the record's place among the file's records

    const world::ParsedRecord& record() const { return file.records()[index]; }
};

std::optional<RecordEditor::Opened> RecordEditor::readUnderCaret(const QString& command,
                                                                 FileKind kind, int position)
{
    const std::optional<world::LiveRecord> live = m_current.model().recordAt(position);
    if (!live) {
        tell(tr("%1: the caret stands in no record.").arg(command));
        return std::nullopt;
    }

    // The record in its file, the document as it stands. Its errors are
    // what the checker finds in it: the text in the document's line end,
    // read as the chosen server reads it.
    const std::string before = m_current.model().textOf(0, live->span.begin);
    std::string text = m_current.model().textOf(live->span.begin, live->span.end);
    const std::string rest =
        m_current.model().textOf(live->span.end, m_current.model().documentRecords().length());
    const bool crLf = m_current.document().lineEnd() == LineEnd::CrLf;
    const std::string head = withCrLf(before);
    const std::string original = withCrLf(text);
    std::string bytes = head + original + withCrLf(rest);
    const std::size_t from = crLf ? head.size() : before.size();
    const std::size_t to = from + (crLf ? original.size() : text.size());
    for (const world::Diagnostic& diagnostic :
         world::parseFile(crLf ? bytes : before + text + rest, kind, m_current.model().server())
             .diagnostics)
        if (diagnostic.severity == world::Severity::Error && diagnostic.place.offset >= from &&
            diagnostic.place.offset < to) {
            tell(tr("%1: %2 has an error on line %3: %4")
                     .arg(command, recordName(*live))
                     .arg(diagnostic.place.line)
                     .arg(QString::fromStdString(diagnostic.message)));
            return std::nullopt;
        }
    // Its fields, from the text as the program builds records (lines ending
    // CR LF, read as a server that takes the CR for part of the line end).
    world::ParsedFile file =
        world::parseFile(bytes, kind, world::dialectOf(m_current.model().server()).recordsReadAs);
    const auto found =
        std::find_if(file.records().begin(), file.records().end(),
                     [&](const world::ParsedRecord& r) { return r.span.begin == head.size(); });
    if (found == file.records().end() || found->type != live->type ||
        found->span.end != head.size() + original.size()) {
        tell(tr("%1: %2 does not read as one record.").arg(command, recordName(*live)));
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(found - file.records().begin());
    return Opened{*live,
                  std::move(text),
                  std::move(bytes),
                  head.size(),
                  head.size() + original.size(),
                  std::move(file),
                  index};
}

std::optional<RecordEditor::Editing> RecordEditor::recordDialog(Mode mode, const Opened& opened,
                                                                const QString& command,
                                                                int& afterLength)
{
    const world::ParsedRecord& record = opened.record();
    const std::string& bytes = opened.bytes;
    std::optional<int> vnum;
    if (mode == Mode::Clone)
        vnum = m_current.model().nextFreeVnum(
            opened.live.type, m_current.text().textCursor().position(), opened.live.vnum);
    // A copy takes the next free vnum, and leaves behind what follows the
    // record's own lines (comment lines, the file's end): it goes in before
    // that, `afterLength` characters before the record's end.
    const auto leaveAfter = [&afterLength](std::string& after) {
        afterLength = static_cast<int>(
            after.size() - static_cast<std::size_t>(std::count(after.begin(), after.end(), '\n')));
        after.clear();
    };
    const auto asCopy = [mode, vnum, &leaveAfter](auto& fields) {
        if (mode != Mode::Clone)
            return;
        fields.virtualNumber = vnum ? std::to_string(*vnum) : std::string();
        leaveAfter(fields.after);
    };
    switch (opened.live.type) {
    case world::RecordType::Room: {
        RoomFields fields = roomFieldsOf(record, bytes);
        asCopy(fields);
        if (!m_room)
            m_room = new FormAddRoom(m_host, &m_window);
        return editingIn(m_room.data(), fields, &roomRecord, tr("room"));
    }
    case world::RecordType::Object: {
        ObjectFields fields = objectFieldsOf(record, bytes);
        asCopy(fields);
        if (!m_object)
            m_object = new AddObject(m_host, m_windows, &m_window);
        return editingIn(m_object.data(), fields, &objectRecord, tr("object"));
    }
    case world::RecordType::Mobile: {
        MobileFields fields = mobileFieldsOf(record, bytes);
        asCopy(fields);
        if (fields.extras) {
            if (!m_mobileE)
                m_mobileE = new AddMobE(m_host, m_windows, m_dialogs, &m_window);
            return editingIn<AddMobS>(m_mobileE.data(), fields, &mobileRecord, tr("mobile"));
        }
        if (!m_mobileS)
            m_mobileS = new AddMobS(m_host, m_windows, m_dialogs, &m_window);
        return editingIn<AddMobS>(m_mobileS.data(), fields, &mobileRecord, tr("mobile"));
    }
    case world::RecordType::Shop: {
        ShopFields fields = shopFieldsOf(record, bytes);
        if (mode == Mode::Clone) {
            fields.shopNumber = vnum ? std::to_string(*vnum) : std::string();
            leaveAfter(fields.after);
        }
        if (!m_shop)
            m_shop = new AddShop(m_host, m_windows, m_dialogs, &m_window);
        return editingIn(m_shop.data(), fields, &shopRecord, tr("shop"));
    }
    case world::RecordType::ZoneCommand: {
        ZoneCommandFields fields = zoneCommandFieldsOf(record, bytes);
        if (mode == Mode::Clone)
            leaveAfter(fields.after);
        if (!m_zoneCommand)
            m_zoneCommand = new AddZoneCmd(m_host, m_windows, m_dialogs, &m_window);
        return editingIn(m_zoneCommand.data(), fields, &zoneCommandRecord, tr("zone command"));
    }
    case world::RecordType::Zone:
        // A zone file holds one zone: its header has no copy.
        if (mode == Mode::Clone) {
            tell(tr("%1: a zone file holds one zone header; %2 is not copied.")
                     .arg(command, recordName(opened.live)));
            return std::nullopt;
        }
        if (!m_zone)
            m_zone = new NewZone(m_host, m_dialogs, &m_window);
        return editingIn(m_zone.data(), zoneHeaderFieldsOf(record, bytes), &zoneHeader,
                         tr("zone header"));
    default:
        break;
    }
    tell(tr("%1: a %2 has no dialog that edits it yet.").arg(command, recordName(opened.live)));
    return std::nullopt;
}

bool RecordEditor::replaceInPlace(Editing& editing, const Opened& opened, std::size_t editBegin,
                                  std::size_t editEnd, const QString& command)
{
    const std::string& bytes = opened.bytes;
    // What the dialog would write with no change made: the lines it
    // writes otherwise, shown before anything is replaced.
    const std::string edited = bytes.substr(editBegin, editEnd - editBegin);
    const std::string unchanged = editing.unchanged();
    if (unchanged != edited) {
        const QString changes =
            QString::fromStdString(describeLineChanges(lineChanges(edited, unchanged)));
        const PlatformDialogs::Answer answer = m_dialogs.askYesNoCancel(
            &m_window, command,
            tr("The %1 dialog writes these lines of %2 otherwise, even with no change "
               "made (lines of the record):\n\n%3\n\nOpen it in the dialog all the same?")
                .arg(editing.what, recordName(opened.live), changes));
        if (answer != PlatformDialogs::Answer::Yes) {
            editing.clear();
            return false;
        }
    }
    // The characters of the text it stands in: a line end is one.
    const auto characterOf = [&bytes](std::size_t byte) {
        return static_cast<int>(
            byte - static_cast<std::size_t>(std::count(
                       bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(byte), '\n')));
    };
    const int begin = characterOf(editBegin);
    const int length = characterOf(editEnd) - begin;
    const std::string lines = m_current.model().textOf(static_cast<std::size_t>(begin),
                                                       static_cast<std::size_t>(begin + length));
    // The record is where it was (the dialog holds the window).
    const auto stillThere = [this, begin, length, lines] {
        if (m_current.model().textOf(static_cast<std::size_t>(begin),
                                     static_cast<std::size_t>(begin + length)) == lines)
            return true;
        tell(tr("Edit Record: the record has changed meanwhile; nothing was replaced."));
        return false;
    };
    editing.setTarget(
        {tr("&Replace"),
         [this, begin, length, stillThere](std::string_view built) {
             if (!stillThere())
                 return;
             m_current.document().replace({{begin, length}}, Document::recordText(built));
             putCaretAt(begin);
         },
         [this, begin, length, stillThere](std::string_view built, std::vector<AddedExit> exits) {
             if (!stillThere())
                 return;
             m_host.putRecordWithExits(begin, length, built, std::move(exits));
             putCaretAt(begin);
         }});
    return true;
}

void RecordEditor::open(Mode mode)
{
    const QString command = mode == Mode::Edit ? tr("Edit Record") : tr("Clone Record");
    const std::optional<FileKind> kind = m_current.document().kind();
    if (!kind || m_current.document().isLoading())
        return;
    const int position = m_current.text().textCursor().position();
    const std::optional<Opened> opened = readUnderCaret(command, *kind, position);
    if (!opened)
        return;
    const world::LiveRecord& live = opened->live;

    // What is edited: the whole record, or the extra description block of a
    // room or an object that the caret stands in (its own dialog edits it);
    // [editBegin, editEnd) in the bytes.
    std::size_t editBegin = opened->begin;
    std::size_t editEnd = opened->end;
    const std::size_t caret = static_cast<std::size_t>(position) - live.span.begin;
    const std::size_t caretByte = opened->begin + caret +
                                  static_cast<std::size_t>(std::count(
                                      opened->text.begin(), opened->text.begin() + caret, '\n'));
    const std::optional<ExtraDescBlock> block =
        mode == Mode::Edit &&
                (live.type == world::RecordType::Room || live.type == world::RecordType::Object)
            ? extraDescAt(opened->record(), opened->bytes, caretByte)
            : std::nullopt;
    int afterLength = 0;
    std::optional<Editing> editing;
    if (block) {
        editBegin = block->span.begin;
        editEnd = block->span.end;
        if (!m_extraDesc)
            m_extraDesc = new AddExtraDesc(m_host, &m_window);
        editing =
            editingIn(m_extraDesc.data(), block->fields, &extraDescRecord, tr("extra description"));
    } else {
        editing = recordDialog(mode, *opened, command, afterLength);
    }
    if (!editing)
        return;

    if (mode == Mode::Edit) {
        if (!replaceInPlace(*editing, *opened, editBegin, editEnd, command))
            return;
    } else {
        const int after = static_cast<int>(live.span.end) - afterLength;
        const world::RecordType type = live.type;
        editing->setTarget(
            {tr("&Add"),
             [this, after, type](std::string_view built) { addCopy(type, after, built, {}); },
             [this, after, type](std::string_view built, std::vector<AddedExit> exits) {
                 addCopy(type, after, built, std::move(exits));
             }});
    }
    editing->window->showModal();
}

} // namespace tessary
