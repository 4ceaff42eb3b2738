/*
 * Searches the text area for what the find field holds, selects or replaces matches, and
 * highlights those on screen. search() builds each search afresh from the field and the check
 * boxes, so stepping, replacing and marking agree on what a match is. Typing, options, scrolling
 * and edits all queue the marking, which then runs from the event loop. Replace All is handed to a
 * ReplaceAllRun, and while m_run is set, further replacing is refused and Esc cancels the run
 * instead of closing the bar.
 */
#include "view/FindBar.h"

#include "document/Document.h"
#include "view/ReplaceAllRun.h"
#include "view/TextArea.h"
#include "widgets/KeyActions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

namespace tessary {

namespace {

// The key of this bar's extra selections in the text area; setting and clearing must both use it.
const QString kMarks = QStringLiteral("find");

} // namespace

FindBar::FindBar(TextArea* text, Document& document, QWidget* parent)
    : QWidget(parent), m_text(text), m_document(document)
{
    setObjectName("FindBar");

    m_find = new QLineEdit(this);
    m_find->setObjectName("FindText");
    m_find->setClearButtonEnabled(true);
    m_replace = new QLineEdit(this);
    m_replace->setObjectName("ReplaceText");
    auto* findLabel = new QLabel(tr("F&ind:"), this);
    findLabel->setBuddy(m_find);
    m_replaceLabel = new QLabel(tr("Replace wit&h:"), this);
    m_replaceLabel->setBuddy(m_replace);

    auto button = [this](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // In a dialog, an auto-default button would take Enter, which here belongs to the two
        // fields.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* next = button("FindNext", tr("&Next"), [this] { findNext(); });
    auto* previous = button("FindPrevious", tr("&Previous"), [this] { findPrevious(); });
    m_replaceButton = button("Replace", tr("&Replace"), [this] { replace(); });
    m_replaceAllButton = button("ReplaceAll", tr("Replace A&ll"), [this] { replaceAll(); });
    auto* closeButton = new QToolButton(this);
    closeButton->setObjectName("CloseFind");
    closeButton->setAutoRaise(true);
    closeButton->setText(QStringLiteral("\u2715"));
    closeButton->setToolTip(tr("Close the find bar (Esc)"));
    connect(closeButton, &QToolButton::clicked, this, &FindBar::close);

    auto check = [this](const char* name, const QString& caption, bool checked) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(name);
        box->setChecked(checked);
        // A changed option makes the last status stale, such as "Not found" after Match case is
        // turned off, and may change which matches are marked.
        connect(box, &QCheckBox::toggled, this, [this] {
            showStatus({});
            queueMarks();
        });
        return box;
    };
    m_matchCase = check("MatchCase", tr("&Match case"), false);
    m_wholeWord = check("WholeWord", tr("&Whole words"), false);
    m_wrapAround = check("WrapAround", tr("Wrap ar&ound"), true);
    m_status = new QLabel(this);
    m_status->setObjectName("FindStatus");

    // The find row, the replace row (for Replace... only) and the options:
    // narrow enough for the window's smallest width.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_find, 0, 1);
    grid->addWidget(next, 0, 2);
    grid->addWidget(previous, 0, 3);
    grid->addWidget(closeButton, 0, 4);
    grid->addWidget(m_replaceLabel, 1, 0);
    grid->addWidget(m_replace, 1, 1);
    grid->addWidget(m_replaceButton, 1, 2);
    grid->addWidget(m_replaceAllButton, 1, 3);
    auto* options = new QHBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_wholeWord);
    options->addWidget(m_wrapAround);
    options->addWidget(m_status, 1);
    grid->addLayout(options, 2, 0, 1, 5);
    grid->setColumnStretch(1, 1);

    // Enter finds the next match, Shift+Enter (below) the previous one.
    onEnter(m_find, [this] { findNext(); });
    onEnter(m_replace, [this] { replace(); });
    connect(m_find, &QLineEdit::textChanged, this, [this](const QString& t) {
        showStatus({});
        queueMarks();
        emit canFindChanged(!t.isEmpty());
    });
    // The marks follow the text on screen.
    connect(m_text, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        // dy is the distance scrolled vertically. With 0 the same part of the text is still on
        // screen, and edits are reported by textChanged below.
        if (dy != 0)
            queueMarks();
    });
    // (The text area's own signal: it follows the text it shows.)
    connect(m_text, &QPlainTextEdit::textChanged, this, &FindBar::queueMarks);

    // Without this the bar would appear together with its parent; open() shows it.
    hide();
}

QString FindBar::findText() const
{
    return m_find->text();
}

void FindBar::open(bool replacing)
{
    const QTextCursor selection = m_text->textCursor();
    // selectedText() gives U+2029 for a paragraph break, not a newline, and a line break inside a
    // paragraph is U+2028. A selection holding either leaves the find field as it was.
    const QString selected = selection.selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) &&
        !selected.contains(QChar::LineSeparator))
        m_find->setText(selected);
    m_replaceLabel->setVisible(replacing);
    m_replace->setVisible(replacing);
    m_replaceButton->setVisible(replacing);
    m_replaceAllButton->setVisible(replacing);
    show();
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
    // Has to follow show(), as queueMarks() does nothing while the bar is hidden. It is needed
    // even when the find text is unchanged, because close() took the marks away.
    queueMarks();
}

// The close button comes straight here, so a Replace All under way goes on with the bar hidden. A
// marking still queued sees the hidden bar and clears the marks rather than bringing them back.
void FindBar::close()
{
    hide();
    m_text->setExtraSelections(kMarks, {});
    m_text->setFocus(Qt::OtherFocusReason);
}

void FindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_run)
            cancelReplaceAll();
        else
            close();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier) && focusWidget() == m_find) {
        findPrevious();
        return;
    }
    QWidget::keyPressEvent(event);
}

TextSearch FindBar::search() const
{
    return TextSearch(
        m_text->document(), m_find->text(),
        {.matchCase = m_matchCase->isChecked(), .wholeWord = m_wholeWord->isChecked()});
}

bool FindBar::findNext()
{
    return find(false);
}

bool FindBar::findPrevious()
{
    return find(true);
}

bool FindBar::find(bool backward)
{
    if (m_find->text().isEmpty())
        return false;
    const TextSearch s = search();
    const QTextCursor caret = m_text->textCursor();
    // Starts at the selection's far edge in the direction of the search, to step past a match
    // already selected. In "ab ab" with the first "ab" selected, forward starts at 2 and backward
    // at 0.
    QTextCursor found =
        backward ? s.previous(caret.selectionStart()) : s.next(caret.selectionEnd());
    QString status;
    if (found.isNull() && m_wrapAround->isChecked()) {
        // characterCount() includes the closing paragraph break, so it lies beyond the end of the
        // last possible match. The second search may come back to the match already selected,
        // which still counts as found.
        found = backward ? s.previous(m_text->document()->characterCount()) : s.next(0);
        if (!found.isNull())
            status = backward ? tr("Wrapped round to the end") : tr("Wrapped round to the start");
    }
    if (found.isNull()) {
        showStatus(tr("Not found"));
        return false;
    }
    m_text->setTextCursor(found);
    m_text->centerCursor();
    // Empty unless the search wrapped, which clears an earlier "Not found".
    showStatus(status);
    return true;
}

void FindBar::replace()
{
    // The buttons go off only once a run is long, and Enter in the replace field does not pass
    // through them, so m_run has to be tested here too.
    if (m_run || m_text->isReadOnly() || m_find->text().isEmpty())
        return;
    QTextCursor selection = m_text->textCursor();
    // If the selection is not a match, nothing is edited and the call just moves to the next one;
    // a second call then replaces it.
    if (search().isMatch(selection)) {
        const int start = selection.selectionStart();
        selection.setPosition(
            m_document.replace({{start, selection.selectionEnd() - start}}, m_replace->text()));
        m_text->setTextCursor(selection);
    }
    findNext();
}

void FindBar::replaceAll()
{
    if (m_run || m_text->isReadOnly() || m_find->text().isEmpty())
        return;
    // The run gets the search and the replacement as they are now, so typing in the fields
    // meanwhile does not alter it.
    m_run = new ReplaceAllRun(m_document, search(), m_replace->text(), this);
    // A long one: the buttons that would edit are off until it ends.
    connect(m_run, &ReplaceAllRun::becameLong, this, [this] {
        m_replaceButton->setEnabled(false);
        m_replaceAllButton->setEnabled(false);
        emit replaceAllLong();
    });
    connect(m_run, &ReplaceAllRun::progress, this, &FindBar::replaceAllProgress);
    connect(m_run, &ReplaceAllRun::finished, this,
            [this](int count) { endReplaceAll(count, false); });
    connect(m_run, &ReplaceAllRun::cancelled, this, [this] { endReplaceAll(0, true); });
    showStatus(tr("Replacing..."));
    emit replaceAllStarted();
    // Comes last because start() takes its first step at once and a short text can be finished
    // within it. endReplaceAll() may then have cleared m_run before this returns, so nothing after
    // it may use m_run.
    m_run->start();
}

void FindBar::cancelReplaceAll()
{
    if (m_run)
        m_run->cancel();
}

void FindBar::endReplaceAll(int count, bool cancelled)
{
    // Called from a signal of the run itself, which must therefore outlive this call. Clearing
    // m_run now lets a slot of replaceAllEnded see that no run is under way, or begin another.
    m_run->deleteLater();
    m_run = nullptr;
    m_replaceButton->setEnabled(true);
    m_replaceAllButton->setEnabled(true);
    // Tested before the count, which is passed as 0 on cancelling and would read as "Not found".
    if (cancelled)
        showStatus(tr("Replace All cancelled"));
    else if (count == 0)
        showStatus(tr("Not found"));
    else
        showStatus(count == 1 ? tr("1 replaced") : tr("%1 replaced").arg(count));
    emit replaceAllEnded(count, cancelled);
}

void FindBar::showStatus(const QString& text)
{
    m_status->setText(text);
}

void FindBar::queueMarks()
{
    if (m_marksQueued || !isVisible())
        return;
    m_marksQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before marking, so a request made during it queues another pass instead of
            // being dropped.
            m_marksQueued = false;
            markShownMatches();
        },
        Qt::QueuedConnection);
}

void FindBar::markShownMatches()
{
    if (!isVisible() || m_find->text().isEmpty()) {
        m_text->setExtraSelections(kMarks, {});
        return;
    }
    const QTextBlock first = m_text->firstShownBlock();
    const QTextCursor bottom = m_text->cursorForPosition(QPoint(0, m_text->viewport()->height()));
    const QTextBlock last = bottom.block();
    // Covers whole blocks, down to the end of the one at the bottom edge. A block's length counts
    // its separator: one at 100 with 20 characters has length 21 and gives 121.
    const int to = last.isValid() ? last.position() + last.length() : first.position();
    QColor colour = palette().color(QPalette::Highlight);
    colour.setAlphaF(0.3f);
    QList<QTextEdit::ExtraSelection> marks;
    for (const auto& [position, length] : search().all(first.position(), to)) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(m_text->document());
        mark.cursor.setPosition(position);
        // The first setPosition() moves the anchor too and this one leaves it there, so position
        // 12 with length 3 selects 12 to 15.
        mark.cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        mark.format.setBackground(colour);
        marks.append(mark);
    }
    m_text->setExtraSelections(kMarks, marks);
}

} // namespace tessary
