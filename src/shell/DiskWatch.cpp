#include "shell/DiskWatch.h"

#include "document/Document.h"
#include "document/DocumentLoader.h"
#include "document/DocumentRules.h"
#include "view/ChangedOnDiskBar.h"
#include "widgets/PlatformDialogs.h"

#include <QFile>
#include <QFileInfo>

namespace tessary {

namespace {

std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

DiskWatch::DiskWatch(Document& document, ChangedOnDiskBar& bar, PlatformDialogs& dialogs,
                     QWidget* window)
    : QObject(window), m_document(document), m_bar(bar), m_dialogs(dialogs), m_window(window)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatch::look);
    // A file replaced by a rename, or deleted, is no longer watched: its
    // folder tells when a file comes back under the name.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::look);
    connect(&document, &Document::loadFinished, this, [this] { known(m_document.fileName()); });
    connect(&bar, &ChangedOnDiskBar::reloadChosen, this, &DiskWatch::reload);
}

void DiskWatch::known(const QString& path)
{
    if (path != m_path) {
        forget();
        m_path = path;
    }
    m_known = FileIdentity::of(nativePath(path));
    m_told = m_known;
    m_toldDeleted = false;
    m_bar.hide();
    arm();
}

void DiskWatch::forget()
{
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
    arm();
    const auto now = FileIdentity::of(nativePath(m_path));
    const QString name = QFileInfo(m_path).fileName();
    if (!now) {
        if (!m_toldDeleted)
            m_bar.showDeleted(name);
        m_toldDeleted = true;
        m_told.reset();
        return;
    }
    m_toldDeleted = false;
    if (now == m_told)
        return;
    m_told = now;
    if (now == m_known)
        m_bar.hide(); // back as it was (a deleted file put back)
    else
        m_bar.showChanged(name);
}

bool DiskWatch::mayWrite(const QString& path)
{
    if (path != m_path || !m_known)
        return true;
    const auto now = FileIdentity::of(nativePath(path));
    if (!now || now == m_known)
        return true;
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
    if (m_document.isLoading() || m_document.inSteps() || m_path.isEmpty())
        return;
    const QString path = m_path;
    const auto report = [&](const QString& reason) {
        m_dialogs.reportError(m_window, tr("Reload"),
                              tr("Tessary could not read the file\n%1\n\n%2").arg(path, reason));
    };
    if (const auto reason = notARegularFile(nativePath(path))) {
        report(QString::fromStdString(*reason));
        return;
    }
    const auto before = FileIdentity::of(nativePath(path));
    QFile file(path);
    if (!before || !file.open(QIODevice::ReadOnly)) {
        report(file.errorString());
        return;
    }
    if (const QString refused = DocumentLoader::refusalOfSize(file.size()); !refused.isEmpty()) {
        report(refused);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        report(file.errorString());
        return;
    }
    LongestLine longest;
    longest.add(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (const QString refused = DocumentLoader::refusalOfLine(longest.longest());
        !refused.isEmpty()) {
        report(refused);
        return;
    }
    m_document.reload(bytes.toStdString());
    known(path);
}

} // namespace tessary
