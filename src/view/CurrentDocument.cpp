/*
 * Holds the parts of the document in front and the list of open ones, and announces changes to
 * both. Followers have their connections tied to a context object that is replaced at each change.
 */
#include "view/CurrentDocument.h"

#include <algorithm>
#include <memory>

namespace tessary {

void CurrentDocument::setParts(const Parts& parts)
{
    if (parts.document == m_parts.document)
        return;
    m_parts = parts;
    emit changed();
}

void CurrentDocument::setOpen(std::vector<Parts> open)
{
    // The new list is in place before any signal goes out, so slots calling open() see it.
    std::vector<Parts> before = std::exchange(m_open, std::move(open));
    for (const Parts& parts : m_open)
        if (std::none_of(before.begin(), before.end(),
                         [&parts](const Parts& was) { return was.model == parts.model; }))
            emit opened(parts.model);
}

void CurrentDocument::follow(QObject* owner, std::function<void(QObject* context)> bind)
{
    // Shared because connect() copies the lambda: both copies must delete and replace the same
    // context.
    auto context = std::make_shared<QPointer<QObject>>();
    auto rebind = [owner, context, bind = std::move(bind), this] {
        delete context->data();
        *context = new QObject(owner);
        if (m_parts.document)
            bind(context->data());
    };
    // The owner's own connection, so that it ends with the owner.
    connect(this, &CurrentDocument::changed, owner, rebind);
    rebind();
}

} // namespace tessary
