#pragma once

#include "shell/Form1.h"

#include <QByteArray>

namespace tessary::test {

// The main window's document as the bytes Save writes.
inline QByteArray documentOf(const Form1& form)
{
    const std::string bytes = form.documentBytes();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace tessary::test
