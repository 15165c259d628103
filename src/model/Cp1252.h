#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvella {

// Passwords, currency codes and phone numbers are 8-bit text in the Windows-1252 code page. The
// same conversion feeds the password digest, the file key and the password dialogs, so it must
// not depend on the locale of the machine: this is the one table.

/// The text as Windows-1252 bytes; a character outside the code page becomes "?".
QByteArray toCp1252(const QString &text);
/// Windows-1252 bytes as text. The five bytes that the code page leaves undefined stand for the
/// control characters of the same number, as the system conversion answers them.
QString fromCp1252(QByteArrayView bytes);

} // namespace orvella
