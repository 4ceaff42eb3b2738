#pragma once

#include "document/FileIdentity.h"
#include "document/ReloadRun.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace tessary {

class ChangedOnDiskBar;
class Document;
class PlatformDialogs;

// Keeps an eye on the file the document was read from or last written to.
// When another program changes it, replaces it (a rename over it, as a
// version-control checkout does) or deletes it, the bar above the text says
// so; Reload takes the file's new bytes as one edit, in steps (see
// ReloadRun), the text read-only meanwhile. Before a Save over it
// the file is looked at again, and a file that is not as it was read or
// saved is overwritten only when the builder says so.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    DiskWatch(Document& document, ChangedOnDiskBar& bar, PlatformDialogs& dialogs, QWidget* window);

    // The document has just been read from or written to `path`: the file
    // there is the document's.
    void known(const QString& path);
    // A document with no file (File > New): nothing to watch.
    void forget();

    // Whether a Save may write `path`: yes, unless it is the document's file
    // and that has changed since it was read or saved, and the builder,
    // asked, does not want it overwritten. A deleted file is written again.
    bool mayWrite(const QString& path);

signals:
    // A reload has begun (the text is not to be edited) or has ended.
    void reloadRunning(bool running);

private:
    void look();
    void arm();
    void reload();
    void reloadFailed(const QString& reason);
    // Whether the file, now `now`, is the one the document was read from or
    // written to: the same identity, or the same bytes (then that identity
    // is known from now on).
    bool isAsKnown(const FileIdentity& now);

    Document& m_document;
    ChangedOnDiskBar& m_bar;
    PlatformDialogs& m_dialogs;
    QWidget* m_window;
    QFileSystemWatcher m_watcher;
    QString m_path;
    // The file as it was read or written last, and as it was when the bar
    // last told of it (a state told about once is not told again).
    std::optional<FileIdentity> m_known;
    std::optional<FileIdentity> m_told;
    bool m_toldDeleted = false;
    ReloadRun m_reload;
    QString m_reloading; // the file a reload under way reads
};

} // namespace tessary
