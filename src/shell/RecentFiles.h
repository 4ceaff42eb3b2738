#pragma once

#include <QString>
#include <QStringList>

namespace tessary {

// The files last opened or saved, newest first, kept between runs in the
// program's settings.
class RecentFiles {
public:
    static constexpr int kMost = 8;

    RecentFiles();

    const QStringList& paths() const { return m_paths; }

    // Puts `path` first (once).
    void add(const QString& path);
    void remove(const QString& path);

private:
    void store() const;

    QStringList m_paths;
};

} // namespace tessary
