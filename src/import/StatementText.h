#pragma once

#include "platform/SafeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvella {

// Statements, schedules and exports come from other programs and banks, in whatever encoding and
// line ends they chose.

/// The bytes as text: by their byte-order mark (UTF-8, UTF-16 in either byte order), else as
/// UTF-8 when they are valid UTF-8, else as Windows-1252.
QString decodeStatementText(const QByteArray &bytes);
/// The lines of a text: carriage return with line feed, line feed alone and carriage return
/// alone each end a line; a line end at the very end adds no empty line.
QStringList splitStatementLines(const QString &text);
/// Reads the whole file into its lines. Opens it for reading only, so another program may still
/// have it open for writing.
TFileResult readStatementFile(const QString &fileName, QStringList &lines);

/// The text as bytes for a file that other programs read: Windows-1252 when every character has
/// a place in it, else UTF-8 with a byte-order mark, so that nothing turns into "?".
QByteArray encodeExportText(const QString &text);

} // namespace orvella
