/*
 * Reads the stored list once, at construction; add and remove then change the copy in memory and
 * write it back whole.
 */
#include "shell/RecentFiles.h"

#include "widgets/Settings.h"

namespace tessary {

RecentFiles::RecentFiles()
    : m_paths(programSettings().value(settingsKey::kRecentFiles).toStringList())
{
    // Empty paths go first, so they take none of the kMost places: nine entries, one of them
    // empty, keep all eight others.
    m_paths.removeAll(QString());
    while (m_paths.size() > kMost)
        m_paths.removeLast();
}

void RecentFiles::add(const QString& path)
{
    if (!m_paths.isEmpty() && m_paths.first() == path)
        return; // saved again: the list stays as it is
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > kMost)
        m_paths.removeLast();
    store();
}

void RecentFiles::remove(const QString& path)
{
    if (m_paths.removeAll(path) > 0)
        store();
}

void RecentFiles::store() const
{
    programSettings().setValue(settingsKey::kRecentFiles, m_paths);
}

} // namespace tessary
