#pragma once

#include "document/FileKinds.h"
#include "world/FieldName.h"

#include <QPointer>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QWidget;

namespace tessary {

class DocumentHost;

// A field of a record dialog as the world readers name it (Gold,
// Messages 2), and the control that holds it.
struct CheckedField {
    world::FieldName name = world::FieldName::VirtualNumber;
    int index = -1;
    QWidget* control = nullptr;
};

// What a record dialog's Add runs before it inserts: the checker on the
// record about to go in, as the document would hold it (its server, its line
// ends). Each problem shows beside the control it comes from (a mark at the
// field's end and its tip); a problem the server would stop at makes Add ask
// "Add anyway" or "Go back". Once shown, the marks follow each edit of the
// fields until the record goes in or the dialog is left.
class RecordAddCheck {
public:
    // `build` makes the record from the dialog's fields.
    RecordAddCheck(QWidget* dialog, DocumentHost& document, FileKind kind,
                   std::function<std::string()> build);

    // The dialog's fields, added in the order the record holds them.
    void addField(world::FieldName name, int index, QWidget* control);

    // What is checked in place of the record `build` makes, while it is set.
    void setWritten(std::function<std::string()> written) { m_written = std::move(written); }

    // Checks the record and shows its problems; true when it may go in: the
    // server would not stop at it, or the builder chose "Add anyway".
    bool mayAdd();
    // Takes the marks away (the record went in, or the dialog was left).
    void clear();

    // The problem shown beside `control`, empty when none (several are
    // joined by line breaks).
    static QString problemOf(const QWidget* control);

private:
    // Checks the record and marks the controls; whether the server would stop.
    bool check(QString& problems);

    QWidget* m_dialog;
    DocumentHost& m_document;
    FileKind m_kind;
    std::vector<CheckedField> m_fields;
    std::function<std::string()> m_build;
    std::function<std::string()> m_written;
    bool m_following = false; // the marks are shown and follow the edits
    std::vector<QPointer<QAction>> m_marks;
};

} // namespace tessary
