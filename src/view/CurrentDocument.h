#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace tessary {

class Document;
class FindBar;
class TextArea;
class WorldModel;

// The document the window's commands act on: with several documents open,
// that of the tab in front. The menus and docks hold this rather than one
// document; follow() makes a class's connections to the document's parts
// again each time another document comes to the front.
class CurrentDocument : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Document* document = nullptr;
        TextArea* text = nullptr;
        WorldModel* model = nullptr;
        FindBar* findBar = nullptr;
    };

    explicit CurrentDocument(QObject* parent = nullptr) : QObject(parent) {}

    // There is always a current document once the window is made.
    Document& document() const { return *m_parts.document; }
    TextArea& text() const { return *m_parts.text; }
    WorldModel& model() const { return *m_parts.model; }
    FindBar& findBar() const { return *m_parts.findBar; }

    // Another document comes to the front (the same one: nothing changes).
    void setParts(const Parts& parts);
    // Every document open in the window, the one in front among them.
    const std::vector<Parts>& open() const { return m_open; }
    void setOpen(std::vector<Parts> open);

    // Runs `bind` now and whenever another document comes to the front, with
    // a context object of `owner`'s that lives until the next change: the
    // connections `bind` makes with it as their context end with it.
    void follow(QObject* owner, std::function<void(QObject* context)> bind);

signals:
    // Another document is in front; `follow`'s bindings have been made again.
    void changed();
    // A document has been opened in the window (a tab made for it): its
    // world model.
    void opened(WorldModel* model);

private:
    Parts m_parts;
    std::vector<Parts> m_open;
};

} // namespace tessary
