#pragma once

#include <QWidget>

namespace tessary {

class Document;
class TextArea;

// The numbers of the lines beside the text, in a margin on the text area's
// left (the caret's line in full strength). A line is numbered where it
// starts: at its paragraph's top, or at the line of the layout where it
// begins after a line separator inside the paragraph.
class LineNumberMargin : public QWidget {
    Q_OBJECT
public:
    LineNumberMargin(TextArea* area, const Document& document);

    QSize sizeHint() const override;

    // A text of `bytes` bytes is about to go in, into an empty document:
    // room for as many lines as it could hold, now, while changing the
    // width costs nothing (a change of width lays the whole text out
    // again), kept until the next reservation (0 for a new document).
    void reserveFor(qint64 bytes);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int widthFor(int digits) const;
    void updateWidth();
    void setDigits(int digits);
    // As wide as the document's own lines need, nothing kept for a file.
    void fitShownDocument();
    // Forgets the line kept for the first shown block when the text is
    // edited before it.
    void textEdited(int position);
    // The text shown is another: its numbers and room are its own.
    void textShown();
    void placeBeside();
    void caretMoved();
    // The line of the first shown block, kept while that block stays first
    // and no edit comes before it (typing below it asks nothing).
    int firstShownLine();

    TextArea* m_area;
    const Document& m_document;
    int m_digits = 0;
    // The digits of the widest number drawn, when it was wider than the margin.
    int m_drawnDigits = 0;
    int m_reservedDigits = 0;
    int m_cachedBlock = -1;
    int m_cachedPosition = -1;
    int m_cachedLine = 0;
    // The caret's line when the margin was last drawn for it.
    int m_caretLine = -1;
};

} // namespace tessary
