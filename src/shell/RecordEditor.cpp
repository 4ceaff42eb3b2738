/*
 * Edits, copies and deletes the record the caret stands in. For an edit or a copy, open() parses
 * the document's text, fills the dialog for the record's type and hands it functions that later
 * write the result back; Editing hides the dialogs' different types behind one set of functions.
 * An edit is spliced field by field where spliceRecord can do it, and written whole otherwise.
 * Positions come in two measures, characters of the document with one per line end, and bytes of
 * the CR LF text that is parsed, so crossing between them means counting line ends. The dialogs
 * are made on first use and kept.
 */
#include "shell/RecordEditor.h"

#include "recorddialog/DocumentHost.h"
#include "common/LineChanges.h"
#include "widgets/PlatformDialogs.h"
#include "world/RecordSplice.h"
#include "widgets/Settings.h"
#include "widgets/TextBytes.h"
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

// A type missing from kTypeNames is still named, as "record #12", so a message can be built for
// whatever the model finds.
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

// The title of an edit's dialog: "Edit Room #3001", "Edit Extra Description
// of Object #3010", "Edit Zone Command of Zone #30".
QString editTitle(const world::LiveRecord& record, bool extraDescription)
{
    QString name = recordName(record);
    // Each letter at the start or after a space is raised: "room #3001" becomes "Room #3001". The
    // "#" is left as it is by toUpper.
    for (qsizetype i = 0; i < name.size(); ++i)
        if (i == 0 || name.at(i - 1) == QLatin1Char(' '))
            name[i] = name.at(i).toUpper();
    // A zone command has no number of its own; its vnum is shown as the zone's, so the name built
    // above is thrown away.
    if (record.type == world::RecordType::ZoneCommand)
        name = QStringLiteral("Zone Command of Zone #%1").arg(record.vnum);
    return extraDescription ? RecordEditor::tr("Edit Extra Description of %1").arg(name)
                            : RecordEditor::tr("Edit %1").arg(name);
}

// The record's text as the program builds records: lines ending CR LF.
std::string withCrLf(const std::string& text)
{
    // Expects lines that end in LF alone, as the callers' text does: "a\nb\n" becomes
    // "a\r\nb\r\n". A CR already there would be kept and doubled.
    std::string out;
    // Room for one added CR per 16 characters; shorter lines only make the string grow once more.
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// In milliseconds: a status message stays ten seconds.
constexpr int kMessageTime = 10000;

} // namespace

// One record dialog, filled, as the commands use it.
struct RecordEditor::Editing {
    // The functions below hold this same dialog by plain pointer, so they may be called only while
    // it lives.
    ModalWindow* window;
    std::function<std::string()> built;   // the record built from what the dialog shows
    std::function<RecordValues()> values; // what the dialog shows, in the file's terms
    // Compared with values() to find which fields changed. It stays as first read while the
    // dialog's contents move on.
    RecordValues opened;                  // the values of the record as it was read
    std::function<void(RecordTarget)> setTarget;
    std::function<void()> clear;
    QString what; // the dialog's record type: "room"
    // Why Replace may not put the dialog's values in; empty when it may.
    std::function<QString()> refusal{};
};

namespace {

// Ties one dialog type and its fields type to the plain functions of Editing, so that the rest of
// open() needs no case per type. `build` makes record text from fields and `valuesOf` turns fields
// into comparable values. Dialog may be a base class: both mobile dialogs are passed as AddMobS.
template <class Dialog, class Fields>
RecordEditor::Editing editingIn(Dialog* dialog, const Fields& fields,
                                std::string (*build)(const Fields&),
                                std::function<RecordValues(const Fields&)> valuesOf,
                                const QString& what)
{
    dialog->setFields(fields);
    // Taken from the fields as read, not from the dialog after it was filled. Whatever the dialog
    // cannot hold then shows as a difference between `opened` and `values()`, which open() looks
    // for before it shows the dialog.
    RecordValues opened = valuesOf(fields);
    return {dialog,
            [dialog, build] { return build(dialog->fields()); },
            [dialog, valuesOf] { return valuesOf(dialog->fields()); },
            std::move(opened),
            [dialog](RecordTarget target) { dialog->setTarget(std::move(target)); },
            [dialog] { dialog->ClearFields(); },
            what};
}

// The dialog's title: the edit's, or its own (an Add's) when `title` is empty.
void showTitle(ModalWindow* window, const QString& title)
{
    constexpr const char* kOwnTitle = "addTitle";
    // The first call saves the dialog's own title, before an edit's title can replace it; later
    // calls find the property set and leave it. So the title must not be changed elsewhere before
    // this has run once.
    if (!window->property(kOwnTitle).isValid())
        window->setProperty(kOwnTitle, window->windowTitle());
    window->setWindowTitle(title.isEmpty() ? window->property(kOwnTitle).toString() : title);
}

// The bytes of `span` of `bytes` with `edits` (made in `bytes`) made.
std::string splicedText(std::string_view bytes, world::Span span,
                        const std::vector<ByteEdit>& edits)
{
    std::vector<ByteEdit> inSpan;
    // Edits are moved from offsets in `bytes` to offsets in the span: with a span from 100, an
    // edit of 105 to 107 becomes 5 to 7. Each must lie inside the span, for the subtraction is
    // unsigned and would wrap.
    for (const ByteEdit& e : edits)
        inSpan.push_back({{e.span.begin - span.begin, e.span.end - span.begin}, e.text});
    return applyEdits(bytes.substr(span.begin, span.end - span.begin), inSpan);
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
    m_flagsAsLetters = editMenu.addAction(tr("C&hanged Flags as Letters"));
    m_flagsAsLetters->setObjectName("mnuChangedFlagsAsLetters");
    m_flagsAsLetters->setCheckable(true);
    // Set before the signal is connected, so that restoring the setting does not write it back.
    m_flagsAsLetters->setChecked(
        programSettings().value(settingsKey::kChangedFlagsAsLetters, false).toBool());
    connect(m_flagsAsLetters, &QAction::toggled, this, [](bool letters) {
        programSettings().setValue(settingsKey::kChangedFlagsAsLetters, letters);
    });
    // The connections to a document are made with the `context` given for it, so they end when
    // that object is destroyed. The event filter is put on the viewport, since that is the widget
    // which receives the mouse events of a text area.
    m_current.follow(this, [this](QObject* context) {
        connect(&m_current.document(), &Document::kindChanged, context, [this] { update(); });
        connect(&m_current.document(), &Document::reset, context, [this] { update(); });
        update();
        m_current.text().viewport()->installEventFilter(this);
    });
}

// The commands need a kind because it decides how the text is parsed. The slots test it again,
// together with isLoading(), which is not reflected in the enabled state.
void RecordEditor::update()
{
    const bool known = m_current.document().kind().has_value();
    m_edit->setEnabled(known);
    m_clone->setEnabled(known);
    m_deleteRecord->setEnabled(known);
}

// Deletes the record at the caret without a dialog of its own. It gathers every number that refers
// to the record, asks only if there are any, and then takes the record's characters out in one
// replacement. The referring numbers themselves are left unchanged.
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
        // An index of this document alone, so that its unsaved text is searched, and also when no
        // world is loaded.
        world::WorldIndex alone;
        alone.add(parsed);
        renumber::Referrers finder(alone);
        for (const renumber::Referrer& referrer : finder.of(live->type, live->vnum)) {
            const world::ParsedRecord& from = alone.record(referrer.from);
            // Numbers inside the record that name the record itself disappear with it, so they are
            // no reason to ask.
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
    // With no world loaded the list holds the document's own referrers only.
    if (const std::shared_ptr<const world::ParsedWorld> world = m_current.model().world()) {
        // The renumbering's finder: every number naming the record.
        const auto list = [&](const renumber::Referrer& referrer) {
            // When the document is no file of the world, `own` is empty and equals no file index,
            // so nothing is skipped.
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
    // Without referrers the first test fails and the record goes without a question; with them, a
    // refusal leaves the document untouched.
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
    // One past hashLine.end takes in the line end too. With a span of 100 to 160 and a line ending
    // at 120, characters 100 to 120 go and the comments from 121 stay. The cap matters for a last
    // line with no line end after it.
    if (live->type == world::RecordType::ZoneCommand)
        end = std::min(end, live->hashLine.end + 1);
    // Live spans count in document characters, so they serve as positions without conversion.
    const int begin = static_cast<int>(live->span.begin);
    m_current.document().replace({{begin, static_cast<int>(end) - begin}}, QString());
    putCaretAt(begin);
}

// Read from the menu each time it is asked for, so a choice made after a dialog was filled still
// counts when its values are spliced.
ChangedFlags RecordEditor::changedFlags() const
{
    return m_flagsAsLetters->isChecked() ? ChangedFlags::AsLetters : ChangedFlags::InTheirForm;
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
        // The place under the mouse, which need not be where the caret is.
        const int position =
            m_current.text().cursorForPosition(mouse->position().toPoint()).position();
        const std::optional<world::LiveRecord> record = m_current.model().recordAt(position);
        // The end is included: a click to the right of the line's last character gives exactly
        // that position.
        if (record && static_cast<std::size_t>(position) >= record->hashLine.begin &&
            static_cast<std::size_t>(position) <= record->hashLine.end) {
            // editRecord() finds its record by the caret, so the caret has to be moved first.
            putCaretAt(position);
            editRecord();
            // The event is taken here, so the text area does not also select the word under the
            // mouse.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Puts the finished text of a copy into the document. `after` is where the original's own lines
// end; it is the place used when the copy has no number to be sorted by.
void RecordEditor::addCopy(world::RecordType type, int after, std::string_view built,
                           std::vector<AddedExit> exits)
{
    // A zone command has no number: its copy follows it. A numbered record
    // goes where its number belongs in the file, for the server's binary
    // search to find it (and the records after it).
    std::optional<int> vnum;
    // The number is read back from the built text, not taken from the one suggested when the
    // dialog opened, because it may have been changed in the dialog. It counts only if the text's
    // first record is of the expected type.
    if (type != world::RecordType::ZoneCommand)
        if (const std::optional<FileKind> kind = m_current.document().kind()) {
            const world::ParsedFile copy = world::parseFile(
                built, *kind, world::dialectOf(m_current.model().server()).recordsReadAs);
            if (!copy.records().empty() && copy.records().front().type == type)
                vnum = copy.records().front().vnum;
        }
    if (!vnum) {
        // A length of 0 replaces nothing: the text is inserted at `after`.
        m_host.putRecordWithExits(after, 0, built, std::move(exits));
        putCaretAt(after);
        return;
    }
    // insertRecordWithExits is given no position, so the caret is set to the sorted place before
    // it is called.
    putCaretAt(
        static_cast<int>(world::numberedPlace(m_current.model().documentRecords(), type, *vnum)));
    m_host.insertRecordWithExits(built, std::move(exits));
}

void RecordEditor::putCaretAt(int position)
{
    // textCursor() returns a copy, so the moved caret has to be set back. setPosition also drops
    // any selection.
    QTextCursor caret = m_current.text().textCursor();
    caret.setPosition(position);
    m_current.text().setTextCursor(caret);
}

void RecordEditor::tell(const QString& text)
{
    m_window.statusBar()->showMessage(text, kMessageTime);
}

// Opens the dialog for the record at the caret, to replace it (Edit) or to add a copy (Clone). The
// record is read twice: as the chosen server reads it, to turn away one with errors, and then in
// CR LF form, to get its fields. Each early return leaves the document as it was and, apart from
// the first and a declined question, says why in the status bar.
void RecordEditor::open(Mode mode)
{
    const QString command = mode == Mode::Edit ? tr("Edit Record") : tr("Clone Record");
    const std::optional<FileKind> kind = m_current.document().kind();
    if (!kind || m_current.document().isLoading())
        return;
    const int position = m_current.text().textCursor().position();
    const std::optional<world::LiveRecord> live = m_current.model().recordAt(position);
    if (!live) {
        tell(tr("%1: the caret stands in no record.").arg(command));
        return;
    }

    // The record in its file, the document as it stands. Its errors are
    // what the checker finds in it: the text in the document's line end,
    // read as the chosen server reads it.
    const std::string before = m_current.model().textOf(0, live->span.begin);
    // The document is cut in three at the record, so that its offset is known in both forms of the
    // text: before.size() with LF and head.size() with CR LF.
    const std::string text = m_current.model().textOf(live->span.begin, live->span.end);
    const std::string rest =
        m_current.model().textOf(live->span.end, m_current.model().documentRecords().length());
    const bool crLf = m_current.document().lineEnd() == LineEnd::CrLf;
    const std::string head = withCrLf(before);
    const std::string original = withCrLf(text);
    const std::string bytes = head + original + withCrLf(rest);
    // The record's range in whichever form is parsed just below; offsets of diagnostics count in
    // that form. If 10 lines stand before the record, `from` is 10 greater with CR LF.
    const std::size_t from = crLf ? head.size() : before.size();
    const std::size_t to = from + (crLf ? original.size() : text.size());
    // The whole file is parsed, for a record is read in its context, but only errors that begin
    // inside [from, to) stop the command. Warnings, and errors in other records, do not.
    for (const world::Diagnostic& diagnostic :
         world::parseFile(crLf ? bytes : before + text + rest, *kind, m_current.model().server())
             .diagnostics)
        if (diagnostic.severity == world::Severity::Error && diagnostic.place.offset >= from &&
            diagnostic.place.offset < to) {
            tell(tr("%1: %2 has an error on line %3: %4")
                     .arg(command, recordName(*live))
                     .arg(diagnostic.place.line)
                     .arg(QString::fromStdString(diagnostic.message)));
            return;
        }
    // Its fields, from the text as the program builds records (lines ending
    // CR LF, read as a server that takes the CR for part of the line end).
    // The reading stays with the dialog: Replace splices its fields.
    struct Reading {
        std::string bytes;
        world::ParsedFile file;
        std::size_t record = 0;
    };
    // Shared, because the functions given to the dialog splice against this reading and may run
    // after open() has returned.
    const auto reading = std::make_shared<Reading>();
    reading->bytes = bytes;
    reading->file = world::parseFile(reading->bytes, *kind,
                                     world::dialectOf(m_current.model().server()).recordsReadAs);
    const world::ParsedFile& file = reading->file;
    // The two readings may divide the file differently. Only a record of the same type that begins
    // and ends exactly where the live one does is accepted, since later splices rely on those
    // bounds.
    const auto found =
        std::find_if(file.records().begin(), file.records().end(),
                     [&](const world::ParsedRecord& r) { return r.span.begin == head.size(); });
    if (found == file.records().end() || found->type != live->type ||
        found->span.end != head.size() + original.size()) {
        tell(tr("%1: %2 does not read as one record.").arg(command, recordName(*live)));
        return;
    }
    // An index, from which the later functions find the record again in the shared reading.
    reading->record = static_cast<std::size_t>(found - file.records().begin());

    const world::ParsedRecord& record = *found;
    std::optional<int> vnum;
    if (mode == Mode::Clone)
        vnum = m_current.model().nextFreeVnum(live->type, position, live->vnum);
    // A copy takes the next free vnum, and leaves behind what follows the
    // record's own lines (comment lines, the file's end): it goes in before
    // that, `afterLength` characters before the record's end.
    int afterLength = 0;
    // Takes `after` by reference and empties it, so the copy is built without those lines. The
    // length is kept in characters: "* end\r\n" is 7 bytes with one line end, which gives 6.
    const auto leaveAfter = [&afterLength](std::string& after) {
        afterLength = static_cast<int>(
            after.size() - static_cast<std::size_t>(std::count(after.begin(), after.end(), '\n')));
        after.clear();
    };
    // For the types whose fields have both virtualNumber and after; shops and zone commands do the
    // same by hand below. An edit passes through unchanged. With no free vnum the number is left
    // empty.
    const auto asCopy = [mode, vnum, &leaveAfter](auto& fields) {
        if (mode != Mode::Clone)
            return;
        fields.virtualNumber = vnum ? std::to_string(*vnum) : std::string();
        leaveAfter(fields.after);
    };
    std::optional<Editing> editing;
    // What is edited: the whole record, or the extra description block of a
    // room or an object that the caret stands in (its own dialog edits it);
    // [editBegin, editEnd) in `bytes`.
    std::size_t editBegin = head.size();
    std::size_t editEnd = head.size() + original.size();
    const std::size_t caret = static_cast<std::size_t>(position) - live->span.begin;
    // The caret as a byte offset: each line end before it in the record adds a CR. With a head of
    // 200 bytes and the caret 12 characters in, after 2 line ends, it is 214.
    const std::size_t caretByte =
        head.size() + caret +
        static_cast<std::size_t>(std::count(text.begin(), text.begin() + caret, '\n'));
    // A copy is of the whole record even with the caret in an extra description, so the block is
    // looked for in Edit mode only.
    const std::optional<ExtraDescBlock> block =
        mode == Mode::Edit &&
                (live->type == world::RecordType::Room || live->type == world::RecordType::Object)
            ? extraDescAt(record, bytes, caretByte)
            : std::nullopt;
    if (block) {
        editBegin = block->span.begin;
        editEnd = block->span.end;
        if (!m_extraDesc)
            m_extraDesc = new AddExtraDesc(m_host, &m_window);
        // The index tells extraDescValues which of the record's blocks the values belong to, so
        // that only this one is compared and spliced.
        const int index = block->index;
        editing = editingIn<AddExtraDesc, ExtraDescFields>(
            m_extraDesc.data(), block->fields, &extraDescRecord,
            [index](const ExtraDescFields& f) { return extraDescValues(f, index); },
            tr("extra description"));
    } else {
        switch (live->type) {
        case world::RecordType::Room: {
            RoomFields fields = roomFieldsOf(record, bytes);
            asCopy(fields);
            if (!m_room)
                m_room = new FormAddRoom(m_host, &m_window);
            editing = editingIn<FormAddRoom, RoomFields>(m_room.data(), fields, &roomRecord,
                                                         &roomValues, tr("room"));
            break;
        }
        case world::RecordType::Object: {
            ObjectFields fields = objectFieldsOf(record, bytes);
            asCopy(fields);
            if (!m_object)
                m_object = new AddObject(m_host, m_windows, &m_window);
            editing = editingIn<AddObject, ObjectFields>(m_object.data(), fields, &objectRecord,
                                                         &objectValues, tr("object"));
            break;
        }
        case world::RecordType::Mobile: {
            MobileFields fields = mobileFieldsOf(record, bytes);
            asCopy(fields);
            // Mobiles have two dialogs, and the record as read decides which one: with extras
            // AddMobE, without them AddMobS.
            if (fields.extras) {
                if (!m_mobileE)
                    m_mobileE = new AddMobE(m_host, m_windows, m_dialogs, &m_window);
                editing = editingIn<AddMobS, MobileFields>(m_mobileE.data(), fields, &mobileRecord,
                                                           &mobileValues, tr("mobile"));
            } else {
                if (!m_mobileS)
                    m_mobileS = new AddMobS(m_host, m_windows, m_dialogs, &m_window);
                editing = editingIn<AddMobS, MobileFields>(m_mobileS.data(), fields, &mobileRecord,
                                                           &mobileValues, tr("mobile"));
            }
            break;
        }
        case world::RecordType::Shop: {
            ShopFields fields = shopFieldsOf(record, bytes);
            if (mode == Mode::Clone) {
                fields.shopNumber = vnum ? std::to_string(*vnum) : std::string();
                leaveAfter(fields.after);
            }
            if (!m_shop)
                m_shop = new AddShop(m_host, m_windows, m_dialogs, &m_window);
            editing = editingIn<AddShop, ShopFields>(m_shop.data(), fields, &shopRecord, &shopValues,
                                                     tr("shop"));
            // Set only for an edit of a shop whose lists have a fixed number of lines. `fields` is
            // a copy of the shop as read: had it three products, a fourth in the dialog makes the
            // lengths differ and Replace is refused with this message. If the dialog is gone there
            // is nothing to refuse.
            if (mode == Mode::Edit && file.facts.shops.at(record.facts).fixedLists)
                editing->refusal = [shop = m_shop, fields, name = recordName(*live)] {
                    return !shop || sameListLengths(fields, shop->fields())
                               ? QString()
                               : tr("Edit Record: %1 is written in the old layout, whose lists "
                                    "hold a fixed number of lines: its products, buy types and "
                                    "rooms can be changed but not added or taken away. Nothing "
                                    "was replaced.")
                                     .arg(name);
                };
            break;
        }
        case world::RecordType::ZoneCommand: {
            ZoneCommandFields fields = zoneCommandFieldsOf(record, bytes);
            if (mode == Mode::Clone)
                leaveAfter(fields.after);
            if (!m_zoneCommand)
                m_zoneCommand = new AddZoneCmd(m_host, m_windows, m_dialogs, &m_window);
            editing = editingIn<AddZoneCmd, ZoneCommandFields>(
                m_zoneCommand.data(), fields, &zoneCommandRecord, &zoneCommandValues,
                tr("zone command"));
            break;
        }
        case world::RecordType::Zone:
            // A zone file holds one zone: its header has no copy.
            if (mode == Mode::Clone) {
                tell(tr("%1: a zone file holds one zone header; %2 is not copied.")
                         .arg(command, recordName(*live)));
                return;
            }
            if (!m_zone)
                m_zone = new NewZone(m_host, m_dialogs, &m_window);
            editing = editingIn<NewZone, ZoneHeaderFields>(
                m_zone.data(), zoneHeaderFieldsOf(record, bytes), &zoneHeader, &zoneHeaderValues,
                tr("zone header"));
            break;
        default:
            break;
        }
    }
    // Reached with no dialog filled when the type fell to the default case.
    if (!editing) {
        tell(tr("%1: a %2 has no dialog that edits it yet.").arg(command, recordName(*live)));
        return;
    }

    if (mode == Mode::Edit) {
        // Replace changes the bytes of the fields whose values changed: what
        // changes with no change made is what the dialog cannot hold of the
        // record, shown before anything is replaced.
        const world::Span recordSpan = record.span;
        // A trial splice of the dialog's values just after filling. An empty list means the dialog
        // gives back what was read. A filled list holds what it would write otherwise, and no list
        // at all means the record can only be written whole.
        const std::optional<std::vector<ByteEdit>> unchanged =
            spliceRecord(record, reading->bytes, editing->opened, editing->values(),
                         changedFlags());
        if (!unchanged || !unchanged->empty()) {
            // The two texts compared must cover the same stretch: the whole record when there are
            // edits to splice, otherwise just the part being edited, which is all that built()
            // returns.
            const std::string edited =
                unchanged ? original : bytes.substr(editBegin, editEnd - editBegin);
            const std::string written = unchanged
                                            ? splicedText(reading->bytes, recordSpan, *unchanged)
                                            : editing->built();
            const QString changes =
                QString::fromStdString(describeLineChanges(lineChanges(edited, written)));
            const PlatformDialogs::Answer answer = m_dialogs.askYesNoCancel(
                &m_window, command,
                tr("The %1 dialog writes these lines of %2 otherwise, even with no change "
                   "made (lines of the record):\n\n%3\n\nOpen it in the dialog all the same?")
                    .arg(editing->what, recordName(*live), changes));
            if (answer != PlatformDialogs::Answer::Yes) {
                // The dialog is kept for the next use, so a declined edit does not leave its
                // values in it.
                editing->clear();
                return;
            }
        }
        // The characters of the text it stands in: a line end is one.
        const auto characterOf = [&bytes](std::size_t byte) {
            return static_cast<int>(
                byte -
                static_cast<std::size_t>(std::count(
                    bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(byte), '\n')));
        };
        // The part the dialog replaces and the whole record are the same range, unless an extra
        // description is edited. Then begin and length cover its block alone, while the record's
        // range serves for splicing and for the check below.
        const int begin = characterOf(editBegin);
        const int length = characterOf(editEnd) - begin;
        const int recordBegin = characterOf(recordSpan.begin);
        const int recordLength = characterOf(recordSpan.end) - recordBegin;
        // The record's text as it is now, kept by value to compare with later.
        const std::string lines = m_current.model().textOf(
            static_cast<std::size_t>(recordBegin),
            static_cast<std::size_t>(recordBegin + recordLength));
        // The record is where it was (the dialog holds the window).
        const auto stillThere = [this, recordBegin, recordLength, lines] {
            // Compares by place and by text, so a record moved by a change above it counts as
            // changed too, unless the same text happens to stand there. The positions worked out
            // here hold only while this is true.
            if (m_current.model().textOf(static_cast<std::size_t>(recordBegin),
                                         static_cast<std::size_t>(recordBegin + recordLength)) ==
                lines)
                return true;
            tell(tr("Edit Record: the record has changed meanwhile; nothing was replaced."));
            return false;
        };
        // A short name for use here. The functions below copy the members they need from it,
        // because `editing` itself ends with open().
        const Editing& held = *editing;
        // Whether the values may go in; the status bar says why not.
        const auto refused = [this, refusal = held.refusal] {
            const QString why = refusal ? refusal() : QString();
            if (!why.isEmpty())
                tell(why);
            return !why.isEmpty();
        };
        // The edits of the dialog's values as they are now, in the record's
        // own bytes; none when the record is to be written whole.
        const auto editsNow = [this, reading, values = held.values, opened = held.opened] {
            // The values are taken from the dialog at each call, but compared with those of the
            // record as first read, so repeated calls do not build on each other.
            return spliceRecord(reading->file.records()[reading->record], reading->bytes, opened,
                                values(), changedFlags());
        };
        const auto replaceEdits = [this, reading, recordSpan, recordBegin, begin,
                                   length](const std::optional<std::vector<ByteEdit>>& edits,
                                           std::string_view built) {
            if (!edits) {
                // No splice is possible: the edited part, a block or a whole record, gives way to
                // the text the dialog built.
                m_current.document().replace({{begin, length}}, Document::recordText(built));
                return;
            }
            // Nothing was changed in the dialog, so the document is not touched at all.
            if (edits->empty())
                return;
            // Each edit's bytes as characters: those of the record before it,
            // less its line ends' CRs.
            const std::string_view recordBytes = std::string_view(reading->bytes)
                                                     .substr(recordSpan.begin,
                                                             recordSpan.end - recordSpan.begin);
            // For a record at character 480 and byte 500, an edit at byte 530 with two line ends
            // in between lands at 480 + 30 - 2 = 508.
            const auto at = [&recordBytes, recordSpan, recordBegin](std::size_t byte) {
                const std::size_t in = byte - recordSpan.begin;
                return recordBegin + static_cast<int>(in) -
                       static_cast<int>(std::count(
                           recordBytes.begin(),
                           recordBytes.begin() + static_cast<std::ptrdiff_t>(in), '\n'));
            };
            // All places are worked out against the unchanged text and handed over together, so no
            // edit has to allow for the shift made by another.
            std::vector<std::pair<Document::Span, QString>> changes;
            for (const ByteEdit& edit : *edits) {
                const int start = at(edit.span.begin);
                changes.push_back({{start, at(edit.span.end) - start},
                                   edit.text.empty() ? QString()
                                                     : Document::recordText(edit.text)});
            }
            m_current.document().replaceEach(std::move(changes));
        };
        showTitle(editing->window, editTitle(*live, block.has_value()));
        // The target holds the button's text, what Replace does, what it does when exits are added
        // to other rooms, and what text to check.
        editing->setTarget(
            {tr("&Replace"),
             [this, begin, stillThere, refused, editsNow, replaceEdits](std::string_view built) {
                 // The check for a changed record comes first, since the edits are worked out from
                 // the record as it was read.
                 if (!stillThere() || refused())
                     return;
                 replaceEdits(editsNow(), built);
                 putCaretAt(begin);
             },
             [this, reading, recordSpan, recordBegin, recordLength, begin, length, stillThere,
              editsNow](std::string_view built, std::vector<AddedExit> exits) {
                 if (!stillThere())
                     return;
                 // The record spliced, with the exits into their rooms: one edit.
                 const std::optional<std::vector<ByteEdit>> edits = editsNow();
                 // With exits the whole record is put in as one text, even for a small change,
                 // because putRecordWithExits takes a record and not a list of edits. Without a
                 // splice the dialog's own text goes in.
                 if (edits)
                     m_host.putRecordWithExits(recordBegin, recordLength,
                                               splicedText(reading->bytes, recordSpan, *edits),
                                               std::move(exits));
                 else
                     m_host.putRecordWithExits(begin, length, built, std::move(exits));
                 putCaretAt(begin);
             },
             // An extra description's dialog checks its block alone.
             block ? std::function<std::string()>()
                   : [reading, recordSpan, editsNow, built = held.built] {
                         // What is checked is the record as Replace would leave it, with the bytes
                         // of unchanged fields kept, and not the dialog's own way of writing it.
                         const std::optional<std::vector<ByteEdit>> edits = editsNow();
                         return edits ? splicedText(reading->bytes, recordSpan, *edits) : built();
                     }});
    } else {
        // An empty title brings back the dialog's own, which an earlier edit may have replaced.
        showTitle(editing->window, QString());
        // The copy goes before what leaveAfter cut off: a record that ends at 900 with 25 such
        // characters gives 875.
        const int after = static_cast<int>(live->span.end) - afterLength;
        const world::RecordType type = live->type;
        editing->setTarget(
            {tr("&Add"),
             [this, after, type](std::string_view built) { addCopy(type, after, built, {}); },
             [this, after, type](std::string_view built, std::vector<AddedExit> exits) {
                 addCopy(type, after, built, std::move(exits));
             }});
    }
    // Comes last: fields, title and target must be in place before the dialog can be used.
    editing->window->showModal();
}

} // namespace tessary
