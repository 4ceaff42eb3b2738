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

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int widthFor(int digits) const;
    void updateWidth();
    void placeBeside();
    // The line of the first shown block, kept while the text and the view
    // stay as they are (a repaint of the caret does not ask again).
    int firstShownLine();

    TextArea* m_area;
    const Document& m_document;
    int m_digits = 3;
    int m_cachedBlock = -1;
    int m_cachedRevision = -1;
    int m_cachedLine = 0;
};

} // namespace tessary
