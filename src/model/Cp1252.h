#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvella {

// Currency codes and phone numbers are 8-bit text in the Windows-1252 code page, and so are file
// passwords as far as the code page reaches. The password bytes feed the digest, the file key and
// the password dialogs' comparison, so they must not depend on the locale of the machine: this is
// the one table.

/// The text as Windows-1252 bytes; a character outside the code page becomes "?".
QByteArray toCp1252(const QString &text);
/// The bytes a file password stands for in the digest and the key. A password of characters the
/// code page defines keeps its Windows-1252 bytes. Every other character (including the five the
/// code page leaves undefined) becomes the byte 0x81, which no such password holds, followed by
/// the character's UTF-8 bytes; so different passwords never give the same bytes.
QByteArray passwordBytes(const QString &password);
/// Windows-1252 bytes as text. The five bytes that the code page leaves undefined stand for the
/// control characters of the same number, as the system conversion answers them.
QString fromCp1252(QByteArrayView bytes);

} // namespace orvella
