#pragma once

#include "common/ByteCodec.h"

#include <QString>

#include <string>
#include <string_view>

class QLineEdit;
class QPlainTextEdit;

namespace tessary {

// A control's text as world-file bytes, and back (see ByteCodec); a paragraph
// break is the line end given.
std::string toBytes(const QString& text, LineEnd lineEnd = LineEnd::CrLf);
QString fromBytes(std::string_view bytes, LineEnd lineEnd = LineEnd::CrLf);

// Replaces every character that has no single byte by "?" (a character
// outside the basic plane counts once); returns how many were replaced.
int replaceUnrepresentable(QString& text);

// The text of a one-line field, or of a multi-line field with its paragraph
// breaks as CR LF.
std::string fieldBytes(const QLineEdit* field);
std::string fieldBytes(const QPlainTextEdit* field);

} // namespace tessary
