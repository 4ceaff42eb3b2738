#pragma once

#include <QString>
#include <QTextCursor>

#include <utility>
#include <vector>

class QTextDocument;

namespace tessary {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false; // no letter, digit or "_" just before or after
};

// Where a text occurs in a document, paragraph by paragraph (a match does
// not run over a paragraph break; the lines of a paragraph are searched
// like any other text).
class TextSearch {
public:
    TextSearch(const QTextDocument* text, QString needle, SearchOptions options);

    // The first match that starts at or after `from`, selected; a null
    // cursor when there is none (or nothing to look for).
    QTextCursor next(int from) const;
    // The last match that ends at or before `from`.
    QTextCursor previous(int from) const;
    // Whether `selection` is exactly a match.
    bool isMatch(const QTextCursor& selection) const;
    // Every match that lies within [from, to), in order: position and length.
    std::vector<std::pair<int, int>> all(int from, int to) const;

private:
    // The index of the first match in `text` at or after `from`, or -1.
    int indexIn(const QString& text, int from) const;
    // The index of the last match in `text` that starts at or before `from`.
    int lastIndexIn(const QString& text, int from) const;
    bool standsAlone(const QString& text, int index) const;
    QTextCursor selected(int position) const;

    const QTextDocument* m_text;
    QString m_needle;
    SearchOptions m_options;
};

} // namespace tessary
