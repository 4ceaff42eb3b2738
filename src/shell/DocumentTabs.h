#pragma once

#include <QString>
#include <QTabWidget>

namespace tessary {

class DocumentTab;

// The main window's documents, a tab each. The tab bar shows once there are
// two; each tab's caption is its document's name, marked while changed; the
// keys of the tab bars of browsers and editors (Ctrl+Tab, Ctrl+PgDn and
// back) change tabs from anywhere in the window.
class DocumentTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit DocumentTabs(QWidget* window);

    DocumentTab* current() const;
    DocumentTab* at(int index) const;
    // Adds `tab` after the others and brings it to the front.
    void add(DocumentTab* tab);
    // The tab of the document read from `path`, if one is.
    DocumentTab* tabOfFile(const QString& path) const;
    // Whether a file is being read into a tab.
    bool isLoading() const;
    // Brings the tab `step` places on (back, when negative) to the front;
    // none while a file is read.
    void step(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCaption(DocumentTab* tab);
};

} // namespace tessary
