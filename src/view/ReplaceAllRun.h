#pragma once

#include "document/Document.h"
#include "view/TextSearch.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <vector>

namespace tessary {

// Replace All over the whole text, in one pass from the start to the end: a
// run of paragraphs at a time is searched, its replaced text built at once
// and put in with one edit of the run, so that the text storage takes a few
// large edits, not one per match. The runs go in by steps of a turn of the
// event loop each (the window stays live), and together are one edit of the
// document, one undo step. Past a moment the run tells that it is a long one
// (for a progress bar and a Cancel); cancel() takes back what it has done.
class ReplaceAllRun : public QObject {
    Q_OBJECT
public:
    // How the run is paced: a step of the event loop lasts about `stepMs`
    // (and, when not 0, takes no more than `stepCharacters` characters of
    // text); a run still going after `longAfterMs` is a long one.
    struct Pacing {
        int stepMs = 40;
        int stepCharacters = 0;
        int longAfterMs = 100;
    };
    // The pacing of the runs started from now on (the tests' way to make a
    // small text's run long, and cut it into many steps).
    static void setPacing(Pacing pacing);

    // Replaces the matches of `search` in `document`'s text with `with`
    // (made representable as the document's replacements are, once there is
    // a match).
    ReplaceAllRun(Document& document, TextSearch search, QString with, QObject* parent = nullptr);

    // Makes the first step now; the others follow, a turn each. Ends with
    // finished() or cancelled().
    void start();
    // Takes back every replacement made so far (if any), and ends.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // The run has gone on for long: it can show its progress and a Cancel.
    void becameLong();
    // How far it is, in thousandths of the text.
    void progress(int permille);
    // Done: `count` matches replaced (0 when there were none), one edit.
    void finished(int count);
    // Cancelled: the text is as it was.
    void cancelled();

private:
    void step();
    // Searches the run of paragraphs from m_at (in the text as it is before
    // the step), adds its edits to the step's and moves m_at past it;
    // returns how many characters of the text it looked at.
    int searchRun();
    void finish();

    Document& m_document;
    TextSearch m_search;
    QString m_with;
    bool m_withChecked = false;
    bool m_linesKept = true;
    Pacing m_pacing;
    bool m_running = false;
    bool m_long = false;
    QElapsedTimer m_clock;
    // Where the next run of paragraphs starts in the text, and how many
    // matches are replaced so far.
    int m_at = 0;
    int m_count = 0;
    // How long putting a step's edits in took against searching for them,
    // so that a step's search leaves time for its edits.
    double m_editsPerSearch = 1.5;
    // A step's edits and their text; the run's paragraphs and matches.
    std::vector<Document::StepEdit> m_edits;
    QString m_replaced;
    QString m_paragraphs;
    std::vector<int> m_starts;
};

} // namespace tessary
