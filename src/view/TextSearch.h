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

    // The characters a match has.
    int length() const { return static_cast<int>(m_needle.size()); }
    // Appends to `starts` where each match in the paragraph text `paragraph`
    // starts, plus `offset`, in order.
    void matchesIn(QStringView paragraph, int offset, std::vector<int>& starts) const;

private:
    // The index of the first match in `text` at or after `from`, or -1.
    int indexIn(QStringView text, int from) const;
    // The index of the last match in `text` that starts at or before `from`.
    int lastIndexIn(QStringView text, int from) const;
    // Whether the needle is at `index` of `text` (which has room for it).
    bool matchesAt(const char16_t* text, qsizetype index) const;
    bool standsAlone(QStringView text, qsizetype index) const;
    QTextCursor selected(int position) const;

    const QTextDocument* m_text;
    QString m_needle;
    // The needle as it is compared: case-folded unless the case is to match.
    std::u16string m_folded;
    SearchOptions m_options;
};

} // namespace tessary
