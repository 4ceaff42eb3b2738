/*
 * Compares the document's file on disk with the identity it had when last read or written, and
 * drives the bar, the question before a Save and the reload. Watcher signals lead to a look at the
 * file, which tells of each new state once. A finished load, or a reload that ends on the same
 * path, makes the file's present state the known one. Two identities carry this: the one that
 * matches the document and the one the bar last dealt with.
 */
#include "shell/DiskWatch.h"

#include "document/Document.h"
#include "document/DocumentLoader.h"
#include "document/DocumentRules.h"
#include "document/LocalPath.h"
#include "view/ChangedOnDiskBar.h"
#include "widgets/PlatformDialogs.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace tessary {

namespace {

std::string nativePath(const QString& path)
{
    return localBytes(path);
}

} // namespace

DiskWatch::DiskWatch(Document& document, ChangedOnDiskBar& bar, PlatformDialogs& dialogs,
                     QWidget* window)
    : QObject(window), m_document(document), m_bar(bar), m_dialogs(dialogs), m_window(window),
      m_reload(document)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatch::look);
    // A file replaced by a rename, or deleted, is no longer watched: its
    // folder tells when a file comes back under the name.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::look);
    connect(&document, &Document::loadFinished, this, [this] { known(m_document.fileName()); });
    connect(&bar, &ChangedOnDiskBar::reloadChosen, this, &DiskWatch::reload);
    connect(&m_reload, &ReloadRun::failed, this, &DiskWatch::reloadFailed);
    // The document may have gone over to another file while the reload ran; the file counts as
    // known only if its path is still the watched one.
    connect(&m_reload, &ReloadRun::finished, this, [this] {
        const QString path = std::exchange(m_reloading, QString());
        emit reloadRunning(false);
        if (path == m_path)
            known(path);
    });
}

void DiskWatch::known(const QString& path)
{
    if (path != m_path) {
        forget();
        m_path = path;
    }
    m_known = FileIdentity::of(nativePath(path));
    // A late watcher signal for the program's own write then finds a state already told, and the
    // bar stays hidden.
    m_told = m_known;
    m_toldDeleted = false;
    m_bar.hide();
    arm();
}

void DiskWatch::forget()
{
    // Qt warns when asked to remove an empty list of paths, hence the checks.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_path.clear();
    m_known.reset();
    m_told.reset();
    m_toldDeleted = false;
    m_bar.hide();
}

// May be called repeatedly: paths already watched are skipped. While the file is missing, only its
// folder is watched.
void DiskWatch::arm()
{
    if (m_path.isEmpty())
        return;
    if (QFileInfo::exists(m_path) && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
}

void DiskWatch::look()
{
    if (m_path.isEmpty())
        return;
    // A file that came back under the name has to be watched again before it is compared.
    arm();
    const auto now = FileIdentity::of(nativePath(m_path));
    const QString name = QFileInfo(m_path).fileName();
    if (!now) {
        if (!m_toldDeleted)
            m_bar.showDeleted(name);
        m_toldDeleted = true;
        // With nothing told, a file that returns with its old identity still gets past the
        // comparison below, so the deletion notice is replaced.
        m_told.reset();
        return;
    }
    m_toldDeleted = false;
    if (now == m_told)
        return;
    m_told = now;
    if (isAsKnown(*now))
        m_bar.hide(); // back as it was (a deleted file put back)
    else
        m_bar.showChanged(name);
}

// Goes from cheap to costly: identity, then size, then contents. A match by contents updates the
// known identity, so the next look need not read the file.
bool DiskWatch::isAsKnown(const FileIdentity& now)
{
    if (now == m_known)
        return true;
    // Touched, or written again with the same bytes: still the document's
    // file, known from now on by its new identity.
    const std::shared_ptr<const std::string> known = m_document.lastFileBytes();
    if (!known || !m_known || now.size() != known->size())
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reads pieces of at most 1 MiB, so the file is never held whole a second time; a file of 2.5
    // MiB takes three full reads at the most usual, at offsets 0, 1 and 2 MiB.
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece;
    for (std::size_t at = 0; at < known->size();) {
        piece = file.read(kPiece);
        // An empty piece means a read error or a file that has become shorter; without this test
        // the loop would not advance.
        if (piece.isEmpty() ||
            std::string_view(*known).substr(at, static_cast<std::size_t>(piece.size())) !=
                std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())))
            return false;
        at += static_cast<std::size_t>(piece.size());
    }
    // Equal bytes are not enough if the file grew or was replaced during the reading.
    if (!file.atEnd() || FileIdentity::of(nativePath(m_path)) != now)
        return false;
    m_known = now;
    return true;
}

bool DiskWatch::mayWrite(const QString& path)
{
    // The text is half the file's while a reload goes in.
    if (m_reload.isRunning())
        return false;
    if (path != m_path || !m_known)
        return true;
    const auto now = FileIdentity::of(nativePath(path));
    if (!now || isAsKnown(*now))
        return true;
    // No and Cancel both refuse the write.
    return m_dialogs.askYesNoCancel(
               m_window, tr("Save"),
               tr("%1 has changed on disk since it was read or saved.\n\nOverwrite it with "
                  "this document?")
                   .arg(QFileInfo(path).fileName())) == PlatformDialogs::Answer::Yes;
}

void DiskWatch::reload()
{
    // Not into a text that is about to give way to a file being opened, nor
    // one that a replacement by steps is going through.
    if (m_document.isLoading() || m_document.inSteps() || m_reload.isRunning() ||
        m_path.isEmpty())
        return;
    const QString path = m_path;
    // Set before the start, since both the failure and the finish handlers take the path from
    // here.
    m_reloading = path;
    emit reloadRunning(true);
    // A reload that cannot start returns its reason and ends the same way as one that fails later.
    if (const QString reason = m_reload.start(path); !reason.isEmpty())
        reloadFailed(reason);
}

void DiskWatch::reloadFailed(const QString& reason)
{
    const QString path = std::exchange(m_reloading, QString());
    emit reloadRunning(false);
    m_dialogs.reportError(m_window, tr("Reload"),
                          tr("Tessary could not read the file\n%1\n\n%2").arg(path, reason));
}

} // namespace tessary
