#include "NameCompare.h"

#include <QCollator>

namespace orvella {
namespace {

// A fixed collation, so the order of stored lists does not depend on the desktop's language.
QCollator makeCollator(Qt::CaseSensitivity sensitivity)
{
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(sensitivity);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

} // namespace

int compareText(const QString &a, const QString &b)
{
    thread_local const QCollator collator = makeCollator(Qt::CaseInsensitive);
    return collator.compare(a, b);
}

int compareStr(const QString &a, const QString &b)
{
    thread_local const QCollator collator = makeCollator(Qt::CaseSensitive);
    const int result = collator.compare(a, b);
    // Texts that differ must never compare equal here: the exact lookup relies on it.
    return result != 0 ? result : QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace orvella
