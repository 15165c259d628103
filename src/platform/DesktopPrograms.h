#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvella {

/// The desktop calculators and text editors the Tools menu may start, in order of preference.
const QStringList &knownCalculators();
const QStringList &knownTextEditors();

/// Starts the first of the programs that is installed, without a shell and without arguments,
/// and answers its path; none when none of them is installed or it would not start. `searchPaths`
/// replaces the system's search path when given.
std::optional<QString> startKnownProgram(const QStringList &programs, const QStringList &searchPaths = {});

} // namespace orvella
